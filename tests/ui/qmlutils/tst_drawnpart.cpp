#include "ui/qmlutils/DrawnPart.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Ui::DrawnPart;

// Pictures of 100 x 80 with margins around what they draw: an L of two
// bars from (10, 10) to (90, 70), its upper right empty, a bar over the
// same bounds, and one drawn wholly transparent.
class TestDrawnPart : public QObject
{
    Q_OBJECT

private slots:
    void coverage_data();
    void coverage();
    void fileCountsWhole();
    void sourceChangeToEqualBounds();
};

namespace {

const QRectF drawnBounds(0.1, 0.125, 0.8, 0.75);
// Inside the bounds, over the L's empty upper right.
const QRectF emptyCorner(0.45, 0.15, 0.4, 0.3);
// Over the L's foot only.
const QRectF foot(0.5, 0.65, 0.3, 0.2);
const QRectF margin(0.0, 0.0, 0.08, 1.0);

} // namespace

void TestDrawnPart::coverage_data()
{
    QTest::addColumn<QUrl>("source");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<bool>("coversCorner");
    QTest::addColumn<bool>("coversFoot");
    QTest::addColumn<bool>("coversMargin");
    QTest::newRow("L") << QUrl(QStringLiteral("qrc:/drawnpart/corner.svg")) << drawnBounds << false << true << false;
    QTest::newRow("bar") << QUrl(QStringLiteral("qrc:/drawnpart/bar.svg")) << drawnBounds << true << true << false;
    QTest::newRow("transparent") << QUrl(QStringLiteral("qrc:/drawnpart/blank.svg")) << QRectF() << false << false
                                 << false;
    // What cannot be read counts as drawn all over.
    QTest::newRow("missing") << QUrl(QStringLiteral("qrc:/drawnpart/none.svg")) << QRectF(0, 0, 1, 1) << true << true
                             << true;
    QTest::newRow("none") << QUrl() << QRectF() << false << false << false;
}

void TestDrawnPart::coverage()
{
    QFETCH(QUrl, source);
    QFETCH(QRectF, bounds);
    QFETCH(bool, coversCorner);
    QFETCH(bool, coversFoot);
    QFETCH(bool, coversMargin);
    if (QTest::currentDataTag() == QLatin1String("missing"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot read .*none\\.svg")));
    DrawnPart part;
    part.setSource(source);
    // A pixel of the 256 wide reading either way.
    const qreal pixel = 1.0 / 256 + 1e-9;
    const QRectF got = part.bounds();
    QVERIFY2(std::abs(got.left() - bounds.left()) <= pixel && std::abs(got.top() - bounds.top()) <= pixel
                 && std::abs(got.right() - bounds.right()) <= pixel && std::abs(got.bottom() - bounds.bottom()) <= pixel,
             qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    QCOMPARE(part.covers(emptyCorner), coversCorner);
    QCOMPARE(part.covers(foot), coversFoot);
    QCOMPARE(part.covers(margin), coversMargin);
    // Beyond the picture nothing is drawn.
    QVERIFY(!part.covers(QRectF(1.1, 0, 0.5, 1)));
}

// A file may be a pipe, or on a share that hangs: it is not read, and the
// picture counts as drawn all over.
void TestDrawnPart::fileCountsWhole()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("corner.svg"));
    QVERIFY(QFile::copy(QStringLiteral(":/drawnpart/corner.svg"), path));
    DrawnPart part;
    part.setSource(QUrl::fromLocalFile(path));
    QCOMPARE(part.bounds(), QRectF(0, 0, 1, 1));
    QVERIFY(part.covers(emptyCorner));
}

// A binding that asks covers() follows the bounds: they are told changed
// with every new source, even to the same bounds of other pixels.
void TestDrawnPart::sourceChangeToEqualBounds()
{
    DrawnPart part;
    QSignalSpy changed(&part, &DrawnPart::boundsChanged);
    part.setSource(QUrl(QStringLiteral("qrc:/drawnpart/corner.svg")));
    const QRectF corner = part.bounds();
    QVERIFY(!part.covers(emptyCorner));
    part.setSource(QUrl(QStringLiteral("qrc:/drawnpart/bar.svg")));
    QCOMPARE(part.bounds(), corner);
    QCOMPARE(changed.size(), 2);
    QVERIFY(part.covers(emptyCorner));
    part.setSource(QUrl(QStringLiteral("qrc:/drawnpart/bar.svg")));
    QCOMPARE(changed.size(), 2);
}

QTEST_MAIN(TestDrawnPart)
#include "tst_drawnpart.moc"
