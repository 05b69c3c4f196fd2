// The application settings model: the language list over the shipped
// catalogues and a language change through it, the autostart switch over an
// entry whose writes can fail and the program it names, the connection
// popup's reset, and the log export read back from the archive, with and
// without the profile data, its refusals with their messages, the links it
// leaves out, and a full disk.

#include "common/SettingsFiles.h"
#include "devices/list/DevicesList.h"
#include "foundation/Settings.h"
#include "platform/IAutostartEntry.h"
#include "profiles/controllers/DevicesListView.h"
#include "profiles/core/ProfileResolvingManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "translations/Translator.h"
#include "ui/appsettings/AppSettingsModel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <quazip.h>
#include <quazipfile.h>

using Ui::AppSettings::AppSettingsModel;
namespace Language = Ui::AppSettings::Language;

namespace {

// An entry in memory whose writes fail while `failWrites` is set.
class FakeAutostartEntry : public Platform::IAutostartEntry
{
public:
    QString commandFor(const QString &program, const QString &option) const override { return program + ' ' + option; }
    // Every command line it holds starts a program.
    bool startsAProgram(const QString &) const override { return true; }
    std::optional<QString> command() override { return m_command; }
    bool setCommand(const QString &command) override
    {
        if (failWrites)
            return false;
        m_command = command;
        return true;
    }
    Approval approval() override { return m_approval; }
    bool setApproval(bool enabled) override
    {
        ++approvalWrites;
        if (failWrites)
            return false;
        m_approval = enabled ? Approval::Enabled : Approval::Disabled;
        return true;
    }
    QString location() const override { return QStringLiteral("memory"); }

    bool failWrites = false;
    int approvalWrites = 0;

private:
    std::optional<QString> m_command;
    Approval m_approval = Approval::Disabled;
};

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QStringList entries(const QString &zipPath)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip))
        return {QStringLiteral("<no archive>")};
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

} // namespace

class TestAppSettingsModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void languages();
    void languageChange();
    void autoStart_data();
    void autoStart();
    void autoStartNamesItsProgram_data();
    void autoStartNamesItsProgram();
    void resetShowsItsToast();
    void saveLogs_data();
    void saveLogs();
    void saveLogsRefusalsAndLinks_data();
    void saveLogsRefusalsAndLinks();
    void saveLogsOnAFullDisk();
    void saveLogsOverAReadOnlyFile();
    void saveLogsFromAFolderOfAnotherUser();

private:
    std::unique_ptr<AppSettingsModel> makeModel();
    Ui::ComboBoxModel *languages(AppSettingsModel &model) const
    {
        return static_cast<Ui::ComboBoxModel *>(model.languagesModel());
    }

    std::shared_ptr<Translator::Translator> m_translator;
    std::shared_ptr<DevicesList> m_devices;
    std::unique_ptr<Profiles::DevicesListView> m_view;
    std::shared_ptr<Profiles::ProfileResolvingManager> m_resolving;
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> m_toasts;
    std::shared_ptr<FakeAutostartEntry> m_autostart;
    std::unique_ptr<QTemporaryDir> m_target;
};

void TestAppSettingsModel::init()
{
    CommonUtils::writeSetting("language", QVariant());
    m_translator = std::make_shared<Translator::Translator>([] { return QStringLiteral("en"); });
    m_translator->setLanguage(QStringLiteral("en"));
    m_devices = std::make_shared<DevicesList>();
    m_view = std::make_unique<Profiles::DevicesListView>(m_devices.get());
    m_resolving = std::make_shared<Profiles::ProfileResolvingManager>(m_view.get(), nullptr, nullptr);
    m_toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
    m_autostart = std::make_shared<FakeAutostartEntry>();
    m_target = std::make_unique<QTemporaryDir>();
    SettingsTest::waitForWrites();
}

void TestAppSettingsModel::cleanup()
{
    m_resolving.reset();
    m_view.reset();
    m_devices.reset();
    m_translator.reset();
    CommonUtils::writeSetting("language", QVariant());
    // Not written back once removed.
    SettingsTest::waitForWrites();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
}

std::unique_ptr<AppSettingsModel> TestAppSettingsModel::makeModel()
{
    return std::make_unique<AppSettingsModel>(m_translator, m_resolving, m_toasts, m_autostart);
}

void TestAppSettingsModel::languages()
{
    const auto model = makeModel();
    Ui::ComboBoxModel *list = languages(*model);
    QCOMPARE(list, model->languagesModel());
    QCOMPARE(list->count(), 3);
    QList<int> values;
    QStringList names;
    for (const Ui::ComboBoxModel::Data &entry : list->dataList()) {
        values.append(entry.value);
        names.append(entry.name.value_or(QString()));
    }
    QCOMPARE(values, (QList<int> {Language::De, Language::En, Language::Fr}));
    QCOMPARE(names, (QStringList {"Deutsch", "English", "Français"}));
    QCOMPARE(list->currentIndex(), 1);
    QVERIFY(!list->hasName() && !list->hasIcon());
}

void TestAppSettingsModel::languageChange()
{
    const auto model = makeModel();
    Ui::ComboBoxModel *list = languages(*model);
    QSignalSpy changed(m_translator.get(), &Translator::Translator::languageChanged);
    QSignalSpy index(list, &Ui::ComboBoxModel::currentIndexChanged);
    list->setCurrentIndex(1); // the current one
    QCOMPARE(index.size(), 0);
    model->onLanguageIndexChanged(-1);
    QCOMPARE(changed.size(), 0);

    list->setCurrentIndex(0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_translator->language(), QStringLiteral("de"));
    QCOMPARE(CommonUtils::readSetting("language").toString(), QStringLiteral("de"));
    // Rebuilt on the language-change event, the new one selected.
    QTRY_COMPARE(list->currentValue(), int(Language::De));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->dataList().at(1).name.value_or(QString()), QStringLiteral("English"));
    QCOMPARE(changed.size(), 1);
}

void TestAppSettingsModel::autoStart_data()
{
    QTest::addColumn<bool>("failWrites");
    QTest::newRow("written") << false;
    QTest::newRow("write fails") << true;
}

void TestAppSettingsModel::autoStart()
{
    QFETCH(bool, failWrites);
    const auto model = makeModel();
    QVERIFY(!model->autoStart());
    QSignalSpy changed(model.get(), &AppSettingsModel::autoStartChanged);
    model->setAutoStart(false);
    QCOMPARE(m_autostart->approvalWrites, 0);
    QCOMPARE(changed.size(), 0);

    m_autostart->failWrites = failWrites;
    model->setAutoStart(true);
    // Told either way, so that a flipped switch follows the entry again.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model->autoStart(), !failWrites);
    QCOMPARE(m_autostart->approval() == Platform::IAutostartEntry::Approval::Enabled, !failWrites);
    // A refused write is said, with the entry's place.
    QCOMPARE(m_toasts->toastsCount(), failWrites ? 1 : 0);
    if (failWrites)
        QCOMPARE(m_toasts->toast(0).message,
                 QStringLiteral("Starting Tavrin on system start up cannot be switched: Tavrin cannot write its "
                                "autostart entry memory."));
}

void TestAppSettingsModel::autoStartNamesItsProgram_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("named");
    QTest::newRow("none given: this one") << QString() << QCoreApplication::applicationFilePath();
    // A test build's switch: a login starts the shipped program.
    QTest::newRow("the shipped one beside a test build") << "/opt/Tavrin/Tavrin" << "/opt/Tavrin/Tavrin";
}

void TestAppSettingsModel::autoStartNamesItsProgram()
{
    QFETCH(QString, given);
    QFETCH(QString, named);
    AppSettingsModel model(m_translator, m_resolving, m_toasts, m_autostart, given);
    model.setAutoStart(true);
    QVERIFY(model.autoStart());
    QCOMPARE(m_autostart->command(), std::optional<QString>(named + QStringLiteral(" --minimize")));
}

void TestAppSettingsModel::resetShowsItsToast()
{
    CommonUtils::writeSetting("Profiles/resolveAction", "ApplyProfile");
    const auto model = makeModel();
    for (int round = 0; round < 2; ++round) {
        model->resetProfileConflictPopup();
        QVERIFY(!CommonUtils::hasSetting("Profiles/resolveAction"));
        QCOMPARE(m_toasts->toastsCount(), round + 1);
        QCOMPARE(m_toasts->toast(0).message, QStringLiteral("Connection popup was reset successfully!"));
        QCOMPARE(m_toasts->toast(0).type, ToastNotifications::ToastType::Success);
    }
}

void TestAppSettingsModel::saveLogs_data()
{
    QTest::addColumn<bool>("profiles");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("logs only") << false << QStringList {"logs/Tavrin_1.log", "logs/old/Tavrin_0.log"};
    QTest::newRow("with the profile data")
        << true
        << QStringList {"Tavrin.ini", "assets/numpad/key.webp", "logs/Tavrin_1.log", "logs/old/Tavrin_0.log",
                        "profiles/a.tvprofile"};
}

void TestAppSettingsModel::saveLogs()
{
    QFETCH(bool, profiles);
    QFETCH(QStringList, expected);
    const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    writeFile(local + "/logs/Tavrin_1.log", "run 1");
    writeFile(local + "/logs/old/Tavrin_0.log", "run 0");
    writeFile(local + "/logs/.hidden", "hidden");
    writeFile(data + "/profiles/a.tvprofile", "{}");
    writeFile(data + "/assets/numpad/key.webp", "RIFF");
    CommonUtils::writeSetting("language", "en");
    // Never part of an export.
    writeFile(local + "/Tavrin updater.deb", "installer");
    writeFile(local + "/Tavrin_ver.txt", "1.2.0");
    writeFile(data + "/stray.txt", "other");

    const auto model = makeModel();
    const QString target = m_target->filePath("logs.zip");
    model->saveLogs(QUrl::fromLocalFile(target), profiles);
    QCOMPARE(entries(target), expected);
    QCOMPARE(m_toasts->toastsCount(), 1);
    QCOMPARE(m_toasts->toast(0).message, QStringLiteral("Your logs have been successfully exported"));
}

namespace {

// Every file, folder and link under `root`, with a file's content and a
// link's target, read without following links.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray what;
        if (info.isSymLink()) {
            what = "link to " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            what = "folder";
        } else {
            QFile file(path);
            what = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
        found.insert(QDir(root).relativeFilePath(path), what);
    }
    return found;
}

QByteArray entryContent(const QString &zipPath, const QString &name)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kRefusedInside =
    QStringLiteral("Logs not exported: the file would lie in Tavrin's data folder. Please choose another folder.");
const QString kNotWritable =
    QStringLiteral("Logs not exported: the file cannot be written there. Please choose a folder you can write to.");
const QString kExported = QStringLiteral("Your logs have been successfully exported");

} // namespace

// In the paths "{data}" is the data folder, "{logs}" its logs, "{out}" a
// folder outside it; `link` is "path -> target", planted before the export.
// A refused export shows why, writes nothing and packs nothing; links are
// left out of an export that goes on. The data folder and the folder
// outside keep every file as it was.
void TestAppSettingsModel::saveLogsRefusalsAndLinks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("packed"); // the archive's entries, none when refused

    const QString out = QStringLiteral("{out}/logs.zip");
    const QStringList plain {"Tavrin.ini", "logs/Tavrin_1.log", "profiles/a.tvprofile"};
    QTest::newRow("not a local file") << "https://example.org/logs.zip" << QString()
                                      << "Logs not exported: the target is not a file on this computer." << QStringList();
    QTest::newRow("a folder that does not exist") << "{out}/missing/folder/logs.zip" << QString() << kNotWritable
                                                  << QStringList();
    QTest::newRow("an existing folder") << "{out}/folder" << QString() << kNotWritable << QStringList();
    QTest::newRow("below a file") << "{out}/secret.txt/logs.zip" << QString() << kNotWritable << QStringList();
    QTest::newRow("the settings file") << "{data}/Tavrin.ini" << QString() << kRefusedInside << QStringList();
    QTest::newRow("in logs/") << "{logs}/export.zip" << QString() << kRefusedInside << QStringList();
    QTest::newRow("the data folder itself") << "{data}" << QString() << kRefusedInside << QStringList();
    QTest::newRow("a link outside to the settings file")
        << "{out}/settings.zip" << "{out}/settings.zip -> {data}/Tavrin.ini" << kRefusedInside << QStringList();
    QTest::newRow("in a folder outside linked to logs/")
        << "{out}/linked/export.zip" << "{out}/linked -> {logs}" << kRefusedInside << QStringList();

    QTest::newRow("no link") << out << QString() << kExported << plain;
    QTest::newRow("a link in logs/ to a file outside")
        << out << "{logs}/outside.log -> {out}/secret.txt" << kExported << plain;
    QTest::newRow("a link in logs/ to a folder outside")
        << out << "{logs}/outside -> {out}/folder" << kExported << plain;
    QTest::newRow("a link in profiles/ to a file outside")
        << out << "{data}/profiles/b.tvprofile -> {out}/secret.txt" << kExported << plain;
    QTest::newRow("assets/ a link to a folder outside") << out << "{data}/assets -> {out}/folder" << kExported << plain;
    QTest::newRow("a link in logs/ to the settings file")
        << out << "{logs}/settings.log -> {data}/Tavrin.ini" << kExported << plain;
}

void TestAppSettingsModel::saveLogsRefusalsAndLinks()
{
    QFETCH(QString, target);
    QFETCH(QString, link);
    QFETCH(QString, message);
    QFETCH(QStringList, packed);
    // One folder on Linux; named apart, as the export names them.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString out = m_target->path();
    const auto expand = [&](QString path) {
        return path.replace("{data}", data).replace("{logs}", local + "/logs").replace("{out}", out);
    };
    writeFile(local + "/logs/Tavrin_1.log", "run 1");
    writeFile(data + "/profiles/a.tvprofile", "{}");
    CommonUtils::writeSetting("language", "en");
    SettingsTest::waitForWrites();
    writeFile(out + "/secret.txt", "secret");
    writeFile(out + "/folder/inner.txt", "secret");
    if (!link.isEmpty()) {
        const QStringList ends = link.split(" -> ");
        QVERIFY(QFile::link(expand(ends.at(1)), expand(ends.at(0))));
    }
    const auto dataBefore = snapshot(data);
    const auto outBefore = snapshot(out);

    const auto model = makeModel();
    const QString path = expand(target);
    model->saveLogs(target.startsWith("https:") ? QUrl(target) : QUrl::fromLocalFile(path), true);

    QCOMPARE(m_toasts->toastsCount(), 1);
    QCOMPARE(m_toasts->toast(0).message, message);
    QCOMPARE(m_toasts->toast(0).type, packed.isEmpty() ? ToastNotifications::ToastType::Error
                                                        : ToastNotifications::ToastType::Success);
    QCOMPARE(snapshot(data), dataBefore);
    auto outAfter = snapshot(out);
    if (!packed.isEmpty()) {
        QVERIFY(!outAfter.take(QStringLiteral("logs.zip")).isEmpty());
        QCOMPARE(entries(path), packed);
        for (const QString &name : packed)
            QVERIFY2(entryContent(path, name) != "secret", qPrintable(name));
    }
    QCOMPARE(outAfter, outBefore);
}

// Nothing is packed from a data folder that is not the user's own, one
// planted where its parent stood open to others.
void TestAppSettingsModel::saveLogsFromAFolderOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    writeFile(local + "/logs/Tavrin_1.log", "planted");
    const QByteArray folder = QFile::encodeName(local);
    QCOMPARE(::chown(folder.constData(), 65533, 65533), 0);
    const auto model = makeModel();
    const QString path = m_target->filePath(QStringLiteral("logs.zip"));
    model->saveLogs(QUrl::fromLocalFile(path), false);
    QCOMPARE(::chown(folder.constData(), 0, 0), 0);
    QCOMPARE(m_toasts->toastsCount(), 1);
    QCOMPARE(m_toasts->toast(0).message, QStringLiteral("Logs not exported: Tavrin's data folder cannot be used."));
    QVERIFY(!QFile::exists(path));
}

// A file its user made read-only is said to be so (for root too) and kept;
// made writable again, the export replaces it.
void TestAppSettingsModel::saveLogsOverAReadOnlyFile()
{
    writeFile(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/logs/Tavrin_1.log", "run 1");
    const QString target = m_target->filePath("logs.zip");
    writeFile(target, "an earlier archive");
    QFile earlier(target);
    QVERIFY(earlier.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto model = makeModel();
    model->saveLogs(QUrl::fromLocalFile(target), false);
    QCOMPARE(m_toasts->toastsCount(), 1);
    QCOMPARE(m_toasts->toast(0).message,
             QStringLiteral("Logs not exported: the file is read-only. Please choose another file."));
    QCOMPARE(m_toasts->toast(0).type, ToastNotifications::ToastType::Error);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier archive"));
    earlier.close();

    QVERIFY(earlier.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    model->saveLogs(QUrl::fromLocalFile(target), false);
    QCOMPARE(m_toasts->toastsCount(), 2);
    QCOMPARE(m_toasts->toast(0).message, kExported);
    QCOMPARE(entries(target), QStringList{"logs/Tavrin_1.log"});
}

// The archive is written on a disk of 256 KiB, in a child process of this
// program with a tmpfs of its own; logs of 1 MiB do not fit. An archive of
// an earlier export at the target stays as it was.
void TestAppSettingsModel::saveLogsOnAFullDisk()
{
    const QString disk = qEnvironmentVariable("TAVRIN_TEST_SMALL_DISK");
    if (disk.isEmpty()) {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            QSKIP("unshare is missing");
        QTemporaryDir mountPoint;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVRIN_TEST_SMALL_DISK"), mountPoint.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // 77: no tmpfs of its own can be mounted here.
        child.start(unshare, {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77; shift; exec \"$@\""),
                              QStringLiteral("sh"), mountPoint.path(), QCoreApplication::applicationFilePath(),
                              QStringLiteral("saveLogsOnAFullDisk")});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (child.exitCode() == 77)
            QSKIP(qPrintable(QStringLiteral("no small disk: ") + output));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        return;
    }
    const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QByteArray noise(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(11);
    generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    writeFile(local + "/logs/Tavrin_1.log", noise);
    const QString target = disk + "/logs.zip";
    writeFile(target, "an earlier export");

    const auto model = makeModel();
    model->saveLogs(QUrl::fromLocalFile(target), false);
    QCOMPARE(m_toasts->toastsCount(), 1);
    QCOMPARE(m_toasts->toast(0).message, QStringLiteral("Logs not exported: the disk is full."));
    QCOMPARE(m_toasts->toast(0).type, ToastNotifications::ToastType::Error);
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier export"));
    QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {"logs.zip"});
}

QTEST_GUILESS_MAIN(TestAppSettingsModel)
#include "tst_appsettingsmodel.moc"
