// A folder's path as the system takes it: ".." after a link goes up from
// the link's target, anything else stays as written, the part not made yet
// too.

#include "foundation/SystemPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestSystemPath : public QObject
{
    Q_OBJECT

private slots:
    void pathIsWhereTheSystemGoes_data();
    void pathIsWhereTheSystemGoes();
};

void TestSystemPath::pathIsWhereTheSystemGoes_data()
{
    QTest::addColumn<QString>("given"); // below the base; "/" first where absolute
    QTest::addColumn<QString>("taken"); // below the base, or empty where kept as given
    QTest::newRow("through a link and up") << "/link/../share" << "elsewhere/share";
    QTest::newRow("through a link and up, the rest not made yet")
        << "/link/../share/new/../more" << "elsewhere/share/more";
    QTest::newRow("through a link and up twice") << "/link/../../share" << "share";
    QTest::newRow("through a link and a folder in it, then up") << "/link/inner/../share" << QString();
    QTest::newRow("a link at the end") << "/link" << QString();
    QTest::newRow("up from a folder") << "/elsewhere/../share" << QString();
    QTest::newRow("up from a folder not made yet") << "/missing/../share" << QString();
    QTest::newRow("up from a link to nothing") << "/dangling/../share" << QString();
    QTest::newRow("a relative path") << "link/../share" << QString();
}

void TestSystemPath::pathIsWhereTheSystemGoes()
{
    QFETCH(QString, given);
    QFETCH(QString, taken);
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(QDir().mkpath(base.filePath(QStringLiteral("elsewhere/target/inner"))));
    QCOMPARE(::symlink("elsewhere/target", QFile::encodeName(base.filePath(QStringLiteral("link"))).constData()), 0);
    QCOMPARE(::symlink("nowhere", QFile::encodeName(base.filePath(QStringLiteral("dangling"))).constData()), 0);
    const QString path = given.startsWith(u'/') ? base.path() + given : given;
    QCOMPARE(CommonUtils::pathAsTheSystemTakesIt(path), taken.isEmpty() ? path : base.filePath(taken));
}

QTEST_GUILESS_MAIN(TestSystemPath)
#include "tst_systempath.moc"
