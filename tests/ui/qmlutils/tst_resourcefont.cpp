// A font of the resources or a file is added to the application's fonts once
// for the process, however many engines come and go, each with fonts of its
// own (the style's font singleton is one per engine).

#include "ui/qmlutils/ResourceFont.h"

#include <QFontDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QResource>
#include <QtTest>

#include <memory>

using Ui::ResourceFont;

namespace {

// The faces in the application's fonts. Their ids are the places in one
// list, and nothing removes a font here, so the ids in use run from 0 on.
int applicationFaces()
{
    int id = 0;
    while (!QFontDatabase::applicationFontFamilies(id).isEmpty())
        ++id;
    return id;
}

} // namespace

class TestResourceFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addedOnceForEveryEngine_data();
    void addedOnceForEveryEngine();
    void missingFont();
};

void TestResourceFont::initTestCase()
{
    qmlRegisterType<ResourceFont>("Tavrin.Test", 1, 0, "ResourceFont");
    // The resource row is the one added over the program's own bytes.
    const QResource stored(QStringLiteral(":/fonts/Inter-Bold.otf"));
    QVERIFY(stored.isValid());
    QCOMPARE(stored.compressionAlgorithm(), QResource::NoCompression);
}

void TestResourceFont::addedOnceForEveryEngine_data()
{
    QTest::addColumn<QUrl>("source");
    QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/fonts/Inter-Bold.otf"));
    QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral(TAVRIN_FONT_FILE));
}

void TestResourceFont::addedOnceForEveryEngine()
{
    QFETCH(QUrl, source);
    const int before = applicationFaces();
    QStringList names;
    for (int engineAt = 0; engineAt < 3; ++engineAt) {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import Tavrin.Test\nResourceFont { source: \"%1\" }")
                              .arg(source.toString())
                              .toUtf8(),
                          QUrl());
        const std::unique_ptr<QObject> font(component.create());
        QVERIFY2(font, qPrintable(component.errorString()));
        QCOMPARE(font->property("status").value<ResourceFont::Status>(), ResourceFont::Ready);
        names.append(font->property("name").toString());
    }
    QCOMPARE(applicationFaces(), before + 1);
    QCOMPARE(names.first(), QFontDatabase::applicationFontFamilies(before).value(0));
    QVERIFY(!names.first().isEmpty());
    QCOMPARE(names, QStringList(3, names.first()));
}

// Neither a missing resource nor a missing file adds anything; each is
// told once, not again for the next font of the same source.
void TestResourceFont::missingFont()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const int before = applicationFaces();
    for (const QUrl &source :
         {QUrl(QStringLiteral("qrc:/fonts/none.otf")), QUrl::fromLocalFile(QStringLiteral("/no/such/font.ttf"))}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot add the font")));
        for (int objectAt = 0; objectAt < 2; ++objectAt) {
            ResourceFont font;
            font.setSource(source);
            QCOMPARE(font.status(), ResourceFont::Error);
            QVERIFY(font.name().isEmpty());
        }
    }
    QCOMPARE(applicationFaces(), before);
}

QTEST_MAIN(TestResourceFont)
#include "tst_resourcefont.moc"
