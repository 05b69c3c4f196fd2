// The composition root started on a settings file that holds one hostile
// value where the program keeps a document or a number (nested 200,000
// levels deep, as a text or as a serialized variant of the settings library,
// a list of 5 MB, a NUL character, a value of another type): it starts, one
// warning names the value, and the value counts as absent.

#include "app/CompositionRoot.h"
#include "common/LogCapture.h"
#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "hid/DeviceDetector.h"
#include "hid/FakeHidApi.h"
#include "platform/fake/FakeColorScheme.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "platform/fake/FakeMediaPlatform.h"
#include "platform/fake/FakeSessionEventSource.h"
#include "platform/fake/FakeSingleInstance.h"
#include "profiles/core/ProfilesManager.h"
#include "services/system/ForegroundAppWatcher.h"
#include "translations/Translator.h"
#include "ui/core/CoreModel.h"
#include "ui/tutorial/TutorialModel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The value as the file spells it: a quoted text.
QByteArray quoted(const QByteArray &text)
{
    QByteArray escaped = text;
    escaped.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + escaped + '"';
}

constexpr int kDepth = 200000;

QByteArray nestedJson(const QByteArray &before, const QByteArray &after)
{
    return quoted(before + QByteArray(kDepth, '[') + QByteArray(kDepth, ']') + after);
}

const QByteArray fiveMegabyteList = QByteArray("a,").repeated(5 * 1024 * 1024 / 2);

} // namespace

class TestHostileSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithTheValueAbsent_data();
    void startsWithTheValueAbsent();

private:
    App::Environment environment()
    {
        App::Environment env;
        env.arguments = {QStringLiteral("Tavrin")};
        env.manifestsFile = QStringLiteral(TAVRIN_SHIPPED_MANIFESTS);
        env.makeDetector = [this] { return std::make_shared<NvHid::DeviceDetector>(m_hid, std::nullopt, 20ms); };
        env.foregroundApps = std::make_shared<SystemForegroundAppWatcher>(
            std::make_shared<Platform::FakeForegroundWindowSource>(), std::make_shared<Platform::FakeProcessInfo>());
        auto session = std::make_shared<Platform::FakeSessionEventSource>();
        session->makeReady();
        env.sessionEvents = session;
        env.colorScheme = std::make_shared<Platform::FakeColorScheme>();
        env.mediaPlatform = std::make_shared<Platform::FakeMediaPlatform>();
        env.singleInstance = &m_instance;
        env.isTrayAvailable = [] { return true; };
        return env;
    }

    // The settings file with the update servers out of reach and `line` in `group`.
    static void writeSettings(const QByteArray &group, const QByteArray &line)
    {
        QByteArray text = "[FwUpdate]\nserverUrl=https://127.0.0.1:9/\n[SwUpdate]\nserverUrl=https://127.0.0.1:9/\n";
        if (!line.isEmpty())
            text += '[' + group + "]\n" + line + '\n';
        QVERIFY(SettingsTest::writeFile(CommonUtils::settingsFilePath(), text));
    }

    // What the program shows for the values under test.
    struct Shown
    {
        bool applicationTutorial = false;
        QString language;
        int x = 0;
        int colorPresets = 0;
        int gradientPresets = 0;
    };

    static Shown shown(App::CompositionRoot &root)
    {
        Shown result;
        result.applicationTutorial = root.coreModel().tutorialModel()->tutorialAvailable();
        result.language = root.translator().language();
        const QList<QObject *> windows = root.engine().rootObjects();
        if (auto *window = windows.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(windows.constFirst()))
            result.x = window->x();
        // The preset lists are the engine's, made when first named.
        QQmlComponent component(&root.engine());
        component.setData("import QtQml\nimport Nv.ColorEditors 1.0\nQtObject {\n"
                          "    property QtObject colors: SingleColorPresetsListModel\n"
                          "    property QtObject gradients: GradientPresetsListModel\n}",
                          QUrl());
        std::unique_ptr<QObject> lists(component.create());
        if (!lists)
            return result;
        if (auto *model = qobject_cast<QAbstractItemModel *>(lists->property("colors").value<QObject *>()))
            result.colorPresets = model->rowCount();
        if (auto *model = qobject_cast<QAbstractItemModel *>(lists->property("gradients").value<QObject *>()))
            result.gradientPresets = model->rowCount();
        return result;
    }

    FakeHidApi m_hid;
    Platform::FakeSingleInstance m_instance;
    // What a start on settings without the value shows.
    Shown m_clean;
};

void TestHostileSettings::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    writeSettings({}, {});
    App::CompositionRoot root(environment());
    m_clean = shown(root);
    QVERIFY(m_clean.applicationTutorial);
    QVERIFY(!m_clean.language.isEmpty());
    QVERIFY(m_clean.colorPresets > 0 && m_clean.gradientPresets > 0);
}

void TestHostileSettings::startsWithTheValueAbsent_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("named"); // in the one warning
    QTest::addColumn<bool>("removed");  // taken out of the file at start

    const QByteArray typed = "@Size(3 4)";
    const QByteArray nul = "\\0";
    struct Value
    {
        const char *name;
        QByteArray group;
        QByteArray key;
        QByteArray nested;
        QByteArray withNul;
        QString named;
    };
    const QList<Value> values{
        {"tutorial keys", "Tutorial", "completedTutorials", nestedJson("{ \"value0\": ", " }"),
         "\"{ \\\"value0\\\": [] }\\0\"", "\"Tutorial/completedTutorials\""},
        {"colour presets", "Lightings", "colorPresets", nestedJson("{\"value0\": ", "}"),
         "\"{\\\"value0\\\": []}\\0\"", "\"Lightings/colorPresets\""},
        {"gradient presets", "Lightings", "gradientPresets", nestedJson("{\"value0\": ", "}"),
         "\"{\\\"value0\\\": []}\\0\"", "\"Lightings/gradientPresets\""},
        {"language", "General", "language", {}, "\"en\\0\"", "\"language\""},
        {"geometry", "MainWindow", "x", {}, "\"40\\0\"", "Stored window x is no number"},
    };
    for (const Value &value : values) {
        const QByteArray key = value.key + '=';
        const QString variantNamed = QStringLiteral("\"%1\"").arg(
            QString::fromLatin1(value.group == "General" ? value.key : value.group + '/' + value.key));
        if (!value.nested.isEmpty())
            QTest::addRow("%s, %d levels", value.name, kDepth) << value.group << key + value.nested << value.named << false;
        QTest::addRow("%s, %d levels of variants", value.name, kDepth)
            << value.group << key + SettingsTest::nestedVariant(kDepth) << variantNamed << true;
        QTest::addRow("%s, a 5 MB list", value.name) << value.group << key + fiveMegabyteList << value.named << false;
        QTest::addRow("%s, a NUL", value.name) << value.group << key + value.withNul << value.named << false;
        QTest::addRow("%s, another type", value.name) << value.group << key + typed << value.named << false;
    }
    // Any value at all: each write of the settings reads them all.
    QTest::newRow("a value never read, 200000 levels of variants")
        << QByteArray("Planted") << "value=" + SettingsTest::nestedVariant(kDepth) << QStringLiteral("\"Planted/value\"") << true;
}

void TestHostileSettings::startsWithTheValueAbsent()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, line);
    QFETCH(QString, named);
    QFETCH(bool, removed);
    writeSettings(group, line);
    LogCapture log;
    Shown started;
    {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        started = shown(root);
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
    }
    QStringList naming;
    for (const QString &warning : log.warnings()) {
        if (warning.contains(named))
            naming.append(warning.left(300));
    }
    QCOMPARE(naming.size(), 1);
    QCOMPARE(started.applicationTutorial, m_clean.applicationTutorial);
    QCOMPARE(started.language, m_clean.language);
    QCOMPARE(started.x, m_clean.x);
    QCOMPARE(started.colorPresets, m_clean.colorPresets);
    QCOMPARE(started.gradientPresets, m_clean.gradientPresets);
    // No serialized variant is left in the file, which every later write reads whole.
    if (removed) {
        QFile file(CommonUtils::settingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("@Variant("));
    }
    CommonUtils::writeSetting(QStringLiteral("Planted/after"), 1);
}

QTEST_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
