#include "ui/qmlutils/PathUtils.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Ui::PathUtils;

class TestPathUtils : public QObject
{
    Q_OBJECT

private slots:
    void roundTrips_data();
    void roundTrips();
    void relativePath();
    void otherSchemes_data();
    void otherSchemes();
    void existence();
};

void TestPathUtils::roundTrips_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("local") << "/home/user/Documents/macro.txt" << "file:///home/user/Documents/macro.txt"
                           << "macro.txt";
    QTest::newRow("local with blank") << "/tmp/a b/c d.png" << "file:///tmp/a%20b/c%20d.png" << "c d.png";
    QTest::newRow("root folder") << "/" << "file:///" << "";
    QTest::newRow("resource") << ":/qt/qml/Nv/QmlUtils/qmldir" << "qrc:/qt/qml/Nv/QmlUtils/qmldir" << "qmldir";
    QTest::newRow("resource with blank") << ":/images/a b.png" << "qrc:/images/a%20b.png" << "a b.png";
}

void TestPathUtils::roundTrips()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    QFETCH(QString, fileName);
    const PathUtils utils;
    const QUrl made = utils.toUrl(path);
    QCOMPARE(made.toString(QUrl::FullyEncoded), url);
    QCOMPARE(utils.fromUrl(made), path);
    QCOMPARE(utils.fromUrl(QUrl(url)), path);
    QCOMPARE(utils.fileName(made), fileName);
}

void TestPathUtils::relativePath()
{
    const PathUtils utils;
    const QString expected = QDir::current().absoluteFilePath(QStringLiteral("sub/file.txt"));
    QCOMPARE(utils.fromUrl(utils.toUrl(QStringLiteral("sub/file.txt"))), expected);
    QCOMPARE(utils.fromUrl(QUrl(QStringLiteral("sub/file.txt"))), expected);
    // A resource URL without the leading slash still names the resource.
    QCOMPARE(utils.fromUrl(QUrl(QStringLiteral("qrc:qt/qml/Nv/QmlUtils/qmldir"))),
             QStringLiteral(":/qt/qml/Nv/QmlUtils/qmldir"));
}

// A web link names no file here: no path under the working directory.
void TestPathUtils::otherSchemes_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("web link") << QUrl(QStringLiteral("https://www.norvane.com/downloads/manual.pdf"))
                              << "manual.pdf";
    QTest::newRow("web site") << QUrl(QStringLiteral("http://norvane.com")) << "";
    QTest::newRow("mail") << QUrl(QStringLiteral("mailto:support@norvane.com")) << "support@norvane.com";
}

void TestPathUtils::otherSchemes()
{
    QFETCH(QUrl, url);
    QFETCH(QString, fileName);
    const PathUtils utils;
    QCOMPARE(utils.fromUrl(url), QString());
    QCOMPARE(utils.fileName(url), fileName);
    QVERIFY(!utils.fileExists(url));
}

void TestPathUtils::existence()
{
    const PathUtils utils;
    QVERIFY(utils.fileExists(utils.toUrl(QStringLiteral(":/pathutils/present.txt"))));
    QVERIFY(utils.fileExists(QUrl(QStringLiteral("qrc:///pathutils/present.txt"))));
    QVERIFY(!utils.fileExists(utils.toUrl(QStringLiteral(":/pathutils/absent.txt"))));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("present.txt"));
    QVERIFY(!utils.fileExists(utils.toUrl(file)));
    QFile created(file);
    QVERIFY(created.open(QIODevice::WriteOnly));
    created.close();
    QVERIFY(utils.fileExists(utils.toUrl(file)));
    QVERIFY(!utils.fileExists(QUrl()));
    QCOMPARE(utils.fileName(QUrl()), QString());
}

QTEST_GUILESS_MAIN(TestPathUtils)
#include "tst_pathutils.moc"
