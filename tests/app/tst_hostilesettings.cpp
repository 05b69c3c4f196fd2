// The composition root started on a settings file that holds one hostile
// value where the program keeps a document or a number (nested 200,000
// levels deep, as a text or as a serialized variant of the settings library,
// a list beyond the reader's 1 MiB, a NUL character, a value of another type): it starts, one
// warning names the value, and the value counts as absent. Where the file
// cannot be rewritten, it starts on the rest of the file, says once that its
// settings will not be kept, and leaves the file as it was. A file beyond the
// bounds is put aside whole. The same holds for a file that changes while it
// runs: the window's next write of its place reads it. Nothing at the file's
// place or its lock's holds it, it needs no temporary folder, and a start
// that changes no setting leaves the file as it is. On a full disk the file
// stays whole, and the run's changes reach it once there is room.

#include "app/CompositionRoot.h"
#include "common/FileSizeLimit.h"
#include "common/LogCapture.h"
#include "common/OwnMounts.h"
#include "common/SettingsFiles.h"
#include "foundation/RegularFile.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFileCheck.h"
#include "hid/DeviceDetector.h"
#include "hid/FakeHidApi.h"
#include "platform/fake/FakeColorScheme.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "platform/fake/FakeMediaPlatform.h"
#include "platform/fake/FakeSessionEventSource.h"
#include "platform/fake/FakeSingleInstance.h"
#include "platform/fake/FakeDesktopNotifications.h"
#include "platform/fake/FakeTrayPresence.h"
#include "profiles/core/ProfilesManager.h"
#include "services/system/ForegroundAppWatcher.h"
#include "translations/Translator.h"
#include "ui/core/CoreModel.h"
#include "ui/toastnotifications/ToastNotificationsListModel.h"
#include "ui/tutorial/TutorialModel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <sys/stat.h>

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

// Past the reader's 1 MiB by half: a list of many items costs each read
// and write of the file its items.
const QByteArray largeList = QByteArray("a,").repeated(3 * 1024 * 1024 / 4);

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

const QString notKept =
    QStringLiteral("The settings file cannot be written, so changed settings will not be kept after Tavrin quits.");
const QString diskFull = QStringLiteral("The disk is full, so changed settings cannot be written yet. They are "
                                        "written once there is room on the disk.");
const QString kept = QStringLiteral("The settings file can be written again: the changed settings are kept.");

// `text` in the language of the moment.
QString translated(const QString &text)
{
    return QCoreApplication::translate("App::CompositionRoot", text.toUtf8().constData());
}

int toastsSaying(App::CompositionRoot &root, const QString &message)
{
    const QAbstractItemModel *toasts = root.coreModel().toastsModel();
    constexpr int messageRole = Ui::ToastNotifications::ToastNotificationsListModel::ToastMessageRole;
    int count = 0;
    for (int row = 0; row < toasts->rowCount(); ++row)
        count += toasts->index(row, 0).data(messageRole).toString() == message ? 1 : 0;
    return count;
}

QStringList warningsWith(const LogCapture &log, const QString &part)
{
    QStringList found;
    for (const QString &warning : log.warnings()) {
        if (warning.contains(part))
            found.append(warning.left(300));
    }
    return found;
}

} // namespace

class TestHostileSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithTheValueAbsent_data();
    void startsWithTheValueAbsent();
    void startsOnAFileThatCannotBeRewritten_data();
    void startsOnAFileThatCannotBeRewritten();
    void startsOnAFileBeyondTheBounds_data();
    void startsOnAFileBeyondTheBounds();
    void fileChangedWhileRunning_data();
    void fileChangedWhileRunning();
    void startsWithoutATemporaryFolder_data();
    void startsWithoutATemporaryFolder();
    void secondStartLeavesTheFile();
    void writesOnAFullDisk_data();
    void writesOnAFullDisk();
    void startRemovesWhatKilledWritesLeft();

private:
    // In a child process of the current function and row, with a tmpfs of
    // its own at the data folder that its mounts can make read-only: root
    // writes a file whatever its mode says. True in the child, which goes
    // on with the test.
    static bool inOwnMounts(const char *function);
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
        env.tray = std::make_shared<Platform::FakeTrayPresence>();
        env.notices = std::make_shared<Platform::FakeDesktopNotifications>();
        return env;
    }

    // The settings file with the update servers out of reach and `line` in
    // `group`, without the originals earlier rows' refusals kept.
    static void writeSettings(const QByteArray &group, const QByteArray &line)
    {
        // Not written over by what the last row changed.
        SettingsTest::waitForWrites();
        QDir folder = QFileInfo(CommonUtils::settingsFilePath()).dir();
        for (const QString &name : folder.entryList({QStringLiteral("Tavrin.ini.refused*")}, QDir::Files))
            QVERIFY(folder.remove(name));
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
    if (OwnMounts::isChild())
        return;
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
        QTest::addRow("%s, a 1.5 MiB list", value.name) << value.group << key + largeList << value.named << false;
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
    SettingsTest::waitForWrites();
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

bool TestHostileSettings::inOwnMounts(const char *function)
{
    return OwnMounts::inChild(function, QFileInfo(CommonUtils::settingsFilePath()).path());
}

void TestHostileSettings::startsOnAFileThatCannotBeRewritten_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only file") << QStringLiteral("file");
    QTest::newRow("read-only folder") << QStringLiteral("folder");
    QTest::newRow("full disk") << QStringLiteral("full");
}

// In a child process with a tmpfs of its own at the data folder, made
// read-only there by mounts: root writes a file whatever its mode says.
void TestHostileSettings::startsOnAFileThatCannotBeRewritten()
{
    QFETCH(QString, how);
    const QString path = CommonUtils::settingsFilePath();
    const QString folder = QFileInfo(path).path();
    if (!inOwnMounts("startsOnAFileThatCannotBeRewritten"))
        return;
    const QByteArray original = "[FwUpdate]\nserverUrl=https://127.0.0.1:9/\n"
                                "[SwUpdate]\nserverUrl=https://127.0.0.1:9/\n"
                                "[Banner]\nserverUrl=https://127.0.0.1:9/\ncheckIntervalMinutes=60\nplanted="
                                + SettingsTest::nestedVariant(kDepth) + '\n';
    // An earlier refusal's original.
    const QByteArray earlier = "[Banner]\nearlier=" + SettingsTest::nestedVariant(10) + '\n';
    const QString kept = path + QStringLiteral(".refused");
    QVERIFY(SettingsTest::writeFile(path, original));
    QVERIFY(SettingsTest::writeFile(kept, earlier));
    if (how == QStringLiteral("file")) {
        QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("--bind"), path, path}));
        QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), path}));
    } else if (how == QStringLiteral("folder")) {
        QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}));
    } else {
        QVERIFY(OwnMounts::fillFileSystem(folder + QStringLiteral("/filler")));
    }
    const QStringList files = {QStringLiteral("Tavrin.ini"), QStringLiteral("Tavrin.ini.refused")};
    const auto checkUnchanged = [&] {
        QCOMPARE(QDir(folder).entryList({QStringLiteral("Tavrin.ini*")}, QDir::Files | QDir::Hidden), files);
        QVERIFY(contentOf(path) == original);
        QVERIFY(contentOf(kept) == earlier);
    };

    LogCapture log;
    {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
        // The rest of the file is read.
        QCOMPARE(CommonUtils::readSetting(QStringLiteral("Banner/checkIntervalMinutes")).toInt(), 60);
        QVERIFY(!CommonUtils::hasSetting(QStringLiteral("Banner/planted")));
        QCOMPARE(toastsSaying(root, notKept), 1);
        // A write reads every group of the file it writes to.
        CommonUtils::writeSetting(QStringLiteral("Planted/after"), 1);
        QCOMPARE(CommonUtils::readSetting(QStringLiteral("Planted/after")).toInt(), 1);
        checkUnchanged();
    }
    checkUnchanged();
    QStringList saying;
    QStringList naming;
    for (const QString &warning : log.warnings()) {
        if (warning.contains(QStringLiteral("Cannot rewrite the settings file")))
            saying.append(warning);
        if (warning.contains(QStringLiteral("\"Banner/planted\"")))
            naming.append(warning.left(300));
    }
    QCOMPARE(saying.size(), 1);
    QVERIFY2(saying.constFirst().contains(QStringLiteral("no setting changed in it is kept")),
             qPrintable(saying.constFirst()));
    QCOMPARE(naming.size(), 1);
}

// Beyond a bound of bytes or keys the file is not read: it is put aside
// whole, and the program starts on the defaults; up to them it is read.
void TestHostileSettings::startsOnAFileBeyondTheBounds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("refused");
    const QByteArray head = "[General]\nlanguage=fr\n[FwUpdate]\nserverUrl=https://127.0.0.1:9/\n[SwUpdate]\n"
                            "serverUrl=https://127.0.0.1:9/\n[Planted]\n";
    const auto filled = [&](qsizetype keys, qsizetype valueSize) {
        QByteArray text = head;
        const QByteArray value = QByteArray(valueSize, 'a') + '\n';
        for (qsizetype i = 0; i < keys; ++i)
            text += 'k' + QByteArray::number(i) + '=' + value;
        return text;
    };
    // Three keys in the head; the values as long as both bounds allow.
    const qsizetype keys = CommonUtils::kMaxSettingsFileKeys - 3;
    const qsizetype spare = CommonUtils::kMaxSettingsFileSize - filled(keys, 0).size();
    QTest::newRow("larger than the bound") << filled(keys, spare / keys + 1) << true;
    QTest::newRow("more keys than the bound") << filled(keys + 1, 1) << true;
    QTest::newRow("at both bounds") << filled(keys, spare / keys) << false;
}

void TestHostileSettings::startsOnAFileBeyondTheBounds()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, refused);
    const QString path = CommonUtils::settingsFilePath();
    writeSettings({}, {});
    QVERIFY(SettingsTest::writeFile(path, text));
    LogCapture log;
    {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        QCOMPARE(root.translator().language(), refused ? m_clean.language : QStringLiteral("fr"));
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
    }
    SettingsTest::waitForWrites();
    const QStringList saying = warningsWith(log, QStringLiteral("Settings file ") + path + QStringLiteral(" refused"));
    QCOMPARE(saying.size(), refused ? 1 : 0);
    QVERIFY(refused == (contentOf(path + QStringLiteral(".refused")) == text));
    QCOMPARE(contentOf(path).contains("[Planted]"), !refused);
}

void TestHostileSettings::fileChangedWhileRunning_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept"); // the changed settings after the run
    QTest::newRow("a serialized variant") << QStringLiteral("variant") << true;
    QTest::newRow("larger than the bound") << QStringLiteral("large") << true;
    QTest::newRow("read-only file") << QStringLiteral("read-only file") << false;
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder") << false;
    QTest::newRow("a folder in its place") << QStringLiteral("folder") << false;
    QTest::newRow("a link to nothing in its place") << QStringLiteral("link") << false;
    // Put aside unopened, what the run read written there.
    QTest::newRow("a FIFO in its place") << QStringLiteral("fifo") << true;
    // Nothing is written without the lock; the toast names what is in its way.
    QTest::newRow("a folder at its lock") << QStringLiteral("lock folder") << false;
}

// Started on a clean file, which then changes as a user may change it while
// the program sits in the tray; the window, moved, stores its place: no
// crash, a loss said once, the file as it was.
void TestHostileSettings::fileChangedWhileRunning()
{
    QFETCH(QString, change);
    QFETCH(bool, kept);
    // Each row on a data folder of its own, which its mounts can make read-only.
    if (!inOwnMounts("fileChangedWhileRunning"))
        return;
    const QString path = CommonUtils::settingsFilePath();
    const QString folder = QFileInfo(path).path();
    const QString gone = folder + QStringLiteral("/gone/Tavrin.ini");
    writeSettings({}, {});
    QByteArray changed;
    LogCapture log;
    int x = 0;
    {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        auto *window = qobject_cast<QQuickWindow *>(root.engine().rootObjects().constFirst());
        QVERIFY(window);
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(path).contains("[MainWindow]"), 20000);

        if (change == QStringLiteral("variant")) {
            changed = "[General]\nlanguage=de\n[Banner]\nk=" + SettingsTest::nestedVariant(kDepth) + '\n';
        } else if (change == QStringLiteral("large")) {
            changed = "[General]\nlanguage=de\n[Large]\n";
            const QByteArray value = QByteArray(1024 * 1024, 'a') + '\n';
            for (int i = 0; changed.size() <= CommonUtils::kMaxSettingsFileSize; ++i)
                changed += 'v' + QByteArray::number(i) + '=' + value;
        }
        if (!changed.isEmpty()) {
            QVERIFY(SettingsTest::writeFile(path, changed));
        } else if (change == QStringLiteral("read-only file")) {
            changed = contentOf(path);
            QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("--bind"), path, path}));
            QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), path}));
        } else if (change == QStringLiteral("read-only folder")) {
            changed = contentOf(path);
            QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}));
        } else if (change == QStringLiteral("fifo")) {
            QVERIFY(QFile::remove(path));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (change == QStringLiteral("lock folder")) {
            QVERIFY(QDir().mkdir(path + QStringLiteral(".lock")));
        } else {
            QVERIFY(QFile::remove(path));
            QVERIFY(change == QStringLiteral("folder") ? QDir().mkdir(path) : QFile::link(gone, path));
        }

        const QString told = change == QStringLiteral("lock folder")
                                 ? QStringLiteral("The settings file cannot be written while %1 is in the way of its "
                                                  "lock. Move or remove it, and the changed settings are kept.")
                                       .arg(path + QStringLiteral(".lock"))
                                 : notKept;
        x = window->x() + 40;
        window->setX(x);
        QTRY_COMPARE_WITH_TIMEOUT(CommonUtils::readSetting(QStringLiteral("MainWindow/x")).toInt(), x, 20000);
        if (!kept)
            QTRY_COMPARE_WITH_TIMEOUT(toastsSaying(root, told), 1, 20000);
        // Said once, however often it writes.
        window->setX(x + 10);
        QTRY_COMPARE_WITH_TIMEOUT(CommonUtils::readSetting(QStringLiteral("MainWindow/x")).toInt(), x + 10,
                                  20000);
        QCOMPARE(toastsSaying(root, told), kept ? 0 : 1);
    }
    SettingsTest::waitForWrites();
    QCOMPARE(warningsWith(log, QStringLiteral("Cannot read the settings file ") + path).size()
                 + warningsWith(log, QStringLiteral("Cannot write the settings file ") + path).size(),
             kept ? 0 : 1);
    if (change == QStringLiteral("lock folder"))
        QCOMPARE(warningsWith(log, QStringLiteral("cannot lock it: it is not a regular file")).size(), 1);
    if (change == QStringLiteral("variant")) {
        QCOMPARE(warningsWith(log, QStringLiteral("\"Banner/k\" refused")).size(), 1);
        QVERIFY(contentOf(path + QStringLiteral(".refused")) == changed);
        QVERIFY(!contentOf(path).contains("@Variant("));
        QVERIFY(contentOf(path).contains("language=de"));
    } else if (change == QStringLiteral("large")) {
        QCOMPARE(warningsWith(log, QStringLiteral("Settings file ") + path + QStringLiteral(" refused")).size(), 1);
        QVERIFY(contentOf(path + QStringLiteral(".refused")) == changed);
        QVERIFY(!contentOf(path).contains("[Large]"));
    } else if (!changed.isEmpty()) {
        QVERIFY(contentOf(path) == changed);
    } else if (change == QStringLiteral("folder")) {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    } else if (change == QStringLiteral("fifo")) {
        struct stat status {};
        QVERIFY(::lstat(QFile::encodeName(path + QStringLiteral(".refused")).constData(), &status) == 0
                && S_ISFIFO(status.st_mode));
        QVERIFY(contentOf(path).contains("[MainWindow]"));
    } else if (change == QStringLiteral("lock folder")) {
        QVERIFY(QFileInfo(path + QStringLiteral(".lock")).isDir());
    } else {
        QCOMPARE(QFileInfo(path).symLinkTarget(), gone);
        QVERIFY(!QFileInfo::exists(QFileInfo(gone).path()));
    }
    if (kept)
        QVERIFY(contentOf(path).contains("x=" + QByteArray::number(x + 10)));
}

void TestHostileSettings::startsWithoutATemporaryFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only") << QStringLiteral("read-only");
    QTest::newRow("full") << QStringLiteral("full");
}

// The settings are read and written in memory and in their own folder: a
// temporary folder that takes no file changes nothing.
void TestHostileSettings::startsWithoutATemporaryFolder()
{
    QFETCH(QString, how);
    if (!inOwnMounts("startsWithoutATemporaryFolder"))
        return;
    const QString path = CommonUtils::settingsFilePath();
    const QString folder = QFileInfo(path).path();
    const QString temporary = folder + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(temporary));
    QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                         QStringLiteral("size=64k"), QStringLiteral("tmpfs"), temporary}));
    if (how == QStringLiteral("read-only")) {
        QVERIFY(run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), temporary}));
    } else {
        QVERIFY(OwnMounts::fillFileSystem(temporary + QStringLiteral("/filler")));
    }
    qputenv("TMPDIR", QFile::encodeName(temporary));
    {
        QTemporaryFile probe(temporary + QStringLiteral("/probe-XXXXXX"));
        QVERIFY(!probe.open() || probe.write(QByteArray(8192, 'x')) != 8192 || !probe.flush());
    }
    writeSettings("General", "language=de");
    LogCapture log;
    {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        QCOMPARE(root.translator().language(), QStringLiteral("de"));
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
        root.translator().setLanguage(QStringLiteral("fr"));
        SettingsTest::waitForWrites();
        QCOMPARE(toastsSaying(root, notKept), 0);
    }
    SettingsTest::waitForWrites();
    QVERIFY(contentOf(path).contains("language=fr"));
    QCOMPARE(warningsWith(log, QStringLiteral("the settings file")), QStringList());
}

// A start that changes no setting leaves the file as it is: the same file,
// not even written again with the same bytes.
void TestHostileSettings::secondStartLeavesTheFile()
{
    const QString path = CommonUtils::settingsFilePath();
    writeSettings({}, {});
    const auto start = [this] {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
        // The window's place is stored once it is shown.
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(CommonUtils::settingsFilePath()).contains("[MainWindow]"), 20000);
    };
    // With what its end changed written.
    const auto started = [&start] {
        start();
        SettingsTest::waitForWrites();
    };
    started();
    const QByteArray first = contentOf(path);
    const CommonUtils::FileIdentity written = CommonUtils::statRegularFile(path).identity;
    started();
    QCOMPARE(contentOf(path), first);
    QVERIFY(CommonUtils::statRegularFile(path).identity == written);
}

void TestHostileSettings::writesOnAFullDisk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("atStart"); // full already when the program starts
    QTest::addColumn<QString>("said"); // the toast while the changes wait
    // A limit lasts as long as the process; room on a disk comes back.
    QTest::newRow("a file size limit") << QStringLiteral("limit") << false << notKept;
    QTest::newRow("a full file system") << QStringLiteral("full") << false << diskFull;
    QTest::newRow("a file system full at the start") << QStringLiteral("full") << true << diskFull;
}

// The window moved and the language changed on a full disk: the file stays
// whole, the failure is logged and said once, in the language of the moment,
// and once there is room again the changes of the run are written without a
// further change, which takes the toast back and says so.
void TestHostileSettings::writesOnAFullDisk()
{
    QFETCH(QString, how);
    QFETCH(bool, atStart);
    QFETCH(QString, said);
    // A full file system on a tmpfs of its own at the data folder.
    if (how == QStringLiteral("full") && !inOwnMounts("writesOnAFullDisk"))
        return;
    const QString path = CommonUtils::settingsFilePath();
    const QString folder = QFileInfo(path).path();
    // The window's place written in an earlier run.
    writeSettings("MainWindow", "x=10\ny=10\nwidth=700\nheight=600");
    const QString filler = folder + QStringLiteral("/filler");
    if (atStart)
        QVERIFY(OwnMounts::fillFileSystem(filler));
    LogCapture log;
    {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        auto *window = qobject_cast<QQuickWindow *>(root.engine().rootObjects().constFirst());
        QVERIFY(window);
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
        // With what the start changed.
        SettingsTest::waitForWrites();
        const QByteArray before = contentOf(path);
        QVERIFY(!before.contains("language=fr"));

        std::optional<FileSizeLimit> limit;
        if (how == QStringLiteral("limit")) {
            limit.emplace(before.size() / 2);
            QVERIFY(limit->held());
        } else if (!atStart) {
            QVERIFY(OwnMounts::fillFileSystem(filler));
        }
        const int x = window->x() + 40;
        window->setX(x);
        QTRY_COMPARE_WITH_TIMEOUT(toastsSaying(root, said), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(CommonUtils::readSetting(QStringLiteral("MainWindow/x")).toInt(), x, 20000);
        // After the toast, which follows it.
        root.translator().setLanguage(QStringLiteral("fr"));
        QCOMPARE(CommonUtils::readSetting(QStringLiteral("language")).toString(), QStringLiteral("fr"));
        QVERIFY(contentOf(path) == before);
        QCOMPARE(warningsWith(log, QStringLiteral("Cannot write the settings file ") + path).size(), 1);
        QVERIFY(translated(said) != notKept);
        // At the language change that the catalogue's loading posts.
        QTRY_COMPARE_WITH_TIMEOUT(toastsSaying(root, translated(said)), 1, 20000);
        QCOMPARE(toastsSaying(root, said), 0);

        // Room again.
        if (limit)
            limit.reset();
        else
            QVERIFY(QFile::remove(filler));
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(path).contains("language=fr")
                                     && contentOf(path).contains("x=" + QByteArray::number(x)),
                                 20000);
        // Once the write that put them there has ended.
        QTRY_VERIFY_WITH_TIMEOUT(CommonUtils::SettingsStore::settingsFile().changesKept(), 20000);
        // Taken back, and said to be kept.
        QTRY_COMPARE_WITH_TIMEOUT(toastsSaying(root, translated(kept)), 1, 20000);
        QCOMPARE(toastsSaying(root, translated(said)), 0);
    }
    QCOMPARE(warningsWith(log, QStringLiteral("Cannot write the settings file ") + path).size(), 1);
}

// What a write killed between naming its file and the replace left beside
// the settings file is gone after the next start; the user's own files
// beside it stay.
void TestHostileSettings::startRemovesWhatKilledWritesLeft()
{
    const QString path = CommonUtils::settingsFilePath();
    QDir folder = QFileInfo(path).dir();
    writeSettings("General", "language=de");
    const QString left = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Xy34Zw"));
    QVERIFY(SettingsTest::writeFile(left, contentOf(path)));
    const QStringList users = {QStringLiteral("Tavrin.ini.backup"), QStringLiteral("Tavrin.ini.old")};
    for (const QString &user : users)
        QVERIFY(SettingsTest::writeFile(folder.filePath(user), "[General]\nlanguage=it\n"));
    {
        App::CompositionRoot root(environment());
        QVERIFY(!root.engine().rootObjects().isEmpty());
        QCOMPARE(root.translator().language(), QStringLiteral("de"));
        QVERIFY(QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000));
    }
    QVERIFY(!QFileInfo::exists(left));
    for (const QString &user : users) {
        QVERIFY2(contentOf(folder.filePath(user)) == "[General]\nlanguage=it\n", qPrintable(user));
        QVERIFY(folder.remove(user));
    }
}

QTEST_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
