// The program's choice of scene graph: the software one where the machine
// has no render node, Qt Quick's default where it has one, and whatever the
// environment sets in either case; over a folder that stands for /dev/dri.

#include "app/SceneGraphChoice.h"
#include "platform/DriRenderNodes.h"
#include "platform/fake/FakeRenderNodes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSceneGraphChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void environmentWinsOverARenderNode();
};

void TestSceneGraphChoice::choice_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");

    const int software = App::SceneGraphChoice::Software;
    const int qtDefault = App::SceneGraphChoice::QtDefault;
    const int environment = App::SceneGraphChoice::Environment;
    const QString softwareLine = QStringLiteral("Scene graph: software, no GPU render node found");
    QTest::newRow("no folder") << QStringList{QStringLiteral("-")} << QStringList() << QStringList() << software
                               << softwareLine;
    QTest::newRow("empty folder") << QStringList() << QStringList() << QStringList() << software << softwareLine;
    // A display node alone, or a folder of a render node's name, draws nothing.
    QTest::newRow("card only") << QStringList{QStringLiteral("card0")} << QStringList{QStringLiteral("by-path")}
                               << QStringList() << software << softwareLine;
    QTest::newRow("folder named like a node") << QStringList{QStringLiteral("renderDx"), QStringLiteral("xrenderD128")}
                                              << QStringList{QStringLiteral("renderD128")} << QStringList()
                                              << software << softwareLine;
    QTest::newRow("render nodes") << QStringList{QStringLiteral("card0"), QStringLiteral("renderD129"),
                                                 QStringLiteral("renderD128")}
                                  << QStringList() << QStringList() << qtDefault
                                  << QStringLiteral("Scene graph: Qt Quick's default, on the GPU render node renderD128");
    // Qt Quick reads these itself, and so does the GL bench's environment.
    QTest::newRow("opengl asked for") << QStringList() << QStringList()
                                      << QStringList{QStringLiteral("QSG_RHI_BACKEND=opengl")} << environment
                                      << QStringLiteral("Scene graph: as QSG_RHI_BACKEND=opengl sets it");
    QTest::newRow("backend asked for") << QStringList() << QStringList()
                                       << QStringList{QStringLiteral("QT_QUICK_BACKEND=rhi"),
                                                      QStringLiteral("QSG_RHI_BACKEND=vulkan")}
                                       << environment << QStringLiteral("Scene graph: as QT_QUICK_BACKEND=rhi sets it");
    QTest::newRow("empty variables count as unset")
        << QStringList() << QStringList()
        << QStringList{QStringLiteral("QT_QUICK_BACKEND="), QStringLiteral("QSG_RHI_BACKEND=")} << software
        << softwareLine;
}

void TestSceneGraphChoice::choice()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, environment);
    QFETCH(int, kind);
    QFETCH(QString, line);

    QTemporaryDir machine;
    QVERIFY(machine.isValid());
    // "-": the machine has no such folder at all.
    const QString dri = machine.filePath(QStringLiteral("dev/dri"));
    if (files != QStringList{QStringLiteral("-")}) {
        QVERIFY(QDir().mkpath(dri));
        for (const QString &name : std::as_const(files)) {
            QFile node(QDir(dri).filePath(name));
            QVERIFY(node.open(QIODevice::WriteOnly));
        }
        for (const QString &name : std::as_const(folders))
            QVERIFY(QDir(dri).mkdir(name));
    }
    QProcessEnvironment env;
    for (const QString &variable : std::as_const(environment))
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));

    const App::SceneGraphChoice choice = App::chooseSceneGraph(Platform::DriRenderNodes(dri), env);
    QCOMPARE(int(choice.kind), kind);
    QCOMPARE(choice.describe(), line);
}

// The machine's own GPU does not override what the user set.
void TestSceneGraphChoice::environmentWinsOverARenderNode()
{
    const Platform::FakeRenderNodes gpu({QStringLiteral("renderD128")});
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    const App::SceneGraphChoice choice = App::chooseSceneGraph(gpu, env);
    QCOMPARE(choice.kind, App::SceneGraphChoice::Environment);
    QCOMPARE(choice.reason, QStringLiteral("QT_QUICK_BACKEND=software"));
    QCOMPARE(App::chooseSceneGraph(gpu, QProcessEnvironment()).kind, App::SceneGraphChoice::QtDefault);
}

QTEST_GUILESS_MAIN(TestSceneGraphChoice)
#include "tst_scenegraphchoice.moc"
