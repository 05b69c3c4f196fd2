// The application settings model: the language list over the shipped
// catalogues and a language change through it, the autostart switch over an
// entry whose writes can fail, the connection popup's reset, and the log
// export read back from the archive, with and without the profile data.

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
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>

using Ui::AppSettings::AppSettingsModel;
namespace Language = Ui::AppSettings::Language;

namespace {

// An entry in memory whose writes fail while `failWrites` is set.
class FakeAutostartEntry : public Platform::IAutostartEntry
{
public:
    QString commandFor(const QString &program, const QString &option) const override { return program + ' ' + option; }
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
    void resetShowsItsToast();
    void saveLogs_data();
    void saveLogs();
    void saveLogsFailures();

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
}

void TestAppSettingsModel::cleanup()
{
    m_resolving.reset();
    m_view.reset();
    m_devices.reset();
    m_translator.reset();
    CommonUtils::writeSetting("language", QVariant());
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
    QCOMPARE(CommonUtils::createSettings().value("language").toString(), QStringLiteral("de"));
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
}

void TestAppSettingsModel::resetShowsItsToast()
{
    CommonUtils::writeSetting("Profiles/resolveAction", "ApplyProfile");
    const auto model = makeModel();
    for (int round = 0; round < 2; ++round) {
        model->resetProfileConflictPopup();
        QVERIFY(!CommonUtils::createSettings().contains("Profiles/resolveAction"));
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

void TestAppSettingsModel::saveLogsFailures()
{
    const auto model = makeModel();
    // No local file, and a folder that cannot be written: no archive, no toast.
    model->saveLogs(QUrl("https://example.org/logs.zip"), false);
    model->saveLogs(QUrl::fromLocalFile(m_target->filePath("missing/folder/logs.zip")), true);
    QCOMPARE(m_toasts->toastsCount(), 0);
    QVERIFY(!QFile::exists(m_target->filePath("missing/folder/logs.zip")));
}

QTEST_GUILESS_MAIN(TestAppSettingsModel)
#include "tst_appsettingsmodel.moc"
