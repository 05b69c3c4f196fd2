#include "ui/appsettings/AppSettingsModel.h"

#include "foundation/FileUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/OwnFolder.h"
#include "foundation/Settings.h"
#include "platform/IAutostartEntry.h"
#include "profiles/core/ProfileResolvingManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/system/Autostart.h"
#include "translations/Translator.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMetaEnum>
#include <QStandardPaths>

NV_LOGGING_CATEGORY(lcAppSettingsModel, "ui.app_setting_model")

namespace Ui::AppSettings {

namespace {

QString enumName(Language::EnumType language)
{
    return QString::fromLatin1(QMetaEnum::fromType<Language::EnumType>().valueToKey(language));
}

// Where a file written at `path` ends up: through a link at the path to
// what it names, as a replacing write goes, in the real folder.
QString landingPath(const QString &path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    for (int hops = 0; info.isSymLink() && hops < 64; ++hops)
        info.setFile(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

QString realFolder(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool isWithin(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// In (or at) the data folders, or the settings file wherever its link leads.
bool isInProgramData(const QString &target)
{
    const QString landing = landingPath(target);
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation}) {
        if (isWithin(landing, realFolder(QStandardPaths::writableLocation(location))))
            return true;
    }
    return landing == landingPath(CommonUtils::settingsFilePath());
}

} // namespace

QString autostartRefusalText(const Platform::IAutostartEntry &entry)
{
    using Kind = Platform::IAutostartEntry::Refusal::Kind;
    switch (entry.refusal().kind) {
    case Kind::OtherUsers:
        return AppSettingsModel::tr("The autostart entry %1 is not yours: your desktop may run another user's command "
                                    "from it when you log in. Tavrin leaves it alone; please look at it and remove it.")
            .arg(entry.location());
    case Kind::LeftAlone:
        return AppSettingsModel::tr("Starting Tavrin on system start up cannot be switched: something other than an "
                                    "autostart entry lies at %1.")
            .arg(entry.location());
    case Kind::Unwritable:
    case Kind::None:
        break;
    }
    return AppSettingsModel::tr("Starting Tavrin on system start up cannot be switched: Tavrin cannot write its "
                                "autostart entry %1.")
        .arg(entry.location());
}

QString languageCode(Language::EnumType language)
{
    static const QHash<int, QString> data {
        {Language::En, QStringLiteral("en")},
        {Language::EnDebug, QStringLiteral("en_DEBUG")},
        {Language::De, QStringLiteral("de")},
        {Language::Fr, QStringLiteral("fr")},
    };
    const auto found = data.constFind(language);
    NV_ASSERT(found != data.cend(), QStringLiteral("Invalid lang enum: %1").arg(enumName(language)));
    return *found;
}

QString languageName(Language::EnumType language)
{
    // Built at every call: each call sees the current catalogue.
    const QHash<int, QString> data {
        {Language::En, AppSettingsModel::tr("English")},
        {Language::EnDebug, QStringLiteral("English Debug")},
        {Language::De, AppSettingsModel::tr("German")},
        {Language::Fr, AppSettingsModel::tr("French")},
    };
    const auto found = data.constFind(language);
    NV_ASSERT(found != data.cend(), QStringLiteral("Invalid lang enum: %1").arg(enumName(language)));
    return *found;
}

Language::EnumType languageFromCode(const QString &code)
{
    static const QHash<QString, Language::EnumType> data {
        {QStringLiteral("en"), Language::En},
        {QStringLiteral("en_DEBUG"), Language::EnDebug},
        {QStringLiteral("de"), Language::De},
        {QStringLiteral("fr"), Language::Fr},
    };
    const auto found = data.constFind(code);
    NV_ASSERT(found != data.cend(), QStringLiteral("Invalid lang: %1").arg(code));
    return *found;
}

struct AppSettingsModel::Impl
{
    std::weak_ptr<::Translator::Translator> translator;
    std::weak_ptr<::Profiles::ProfileResolvingManager> resolvingManager;
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> toasts;
    std::shared_ptr<::Platform::IAutostartEntry> autostart;
    QString autostartProgram;
    std::unique_ptr<ComboBoxModel> languagesModel;
    bool autoStart = false;

    std::shared_ptr<::Translator::Translator> lockTranslator() const
    {
        auto tr = translator.lock();
        NV_ASSERT(tr, "");
        return tr;
    }
    void toast(const QString &text) const
    {
        auto toastManager = toasts.lock();
        NV_ASSERT(toastManager, "");
        ToastNotifications::ToastBuilder builder;
        toastManager->addToast(builder.shortExpiration().success().build(text));
    }
    void refusal(const QString &text) const
    {
        auto toastManager = toasts.lock();
        NV_ASSERT(toastManager, "");
        ToastNotifications::ToastBuilder builder;
        toastManager->addToast(builder.longExpiration().error().build(text));
    }
    bool readAutoStart() const
    {
        return Autostart::isEnabled(*autostart, QCoreApplication::applicationName());
    }
};

AppSettingsModel::AppSettingsModel(const std::shared_ptr<::Translator::Translator> &translator,
                                   const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager,
                                   const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                                   const std::shared_ptr<::Platform::IAutostartEntry> &autostart,
                                   const QString &autostartProgram, QObject *parent)
    : ITranslatable<QObject>(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(autostart, "autostart");
    impl().translator = translator;
    impl().resolvingManager = resolvingManager;
    impl().toasts = toasts;
    impl().autostart = autostart;
    impl().autostartProgram = autostartProgram.isEmpty() ? QCoreApplication::applicationFilePath() : autostartProgram;
    impl().languagesModel = std::make_unique<ComboBoxModel>();
    updateLanguagesModel();
    impl().autoStart = impl().readAutoStart();
}

AppSettingsModel::~AppSettingsModel() = default;

QAbstractListModel *AppSettingsModel::languagesModel() const
{
    return impl().languagesModel.get();
}

bool AppSettingsModel::autoStart() const
{
    return impl().autoStart;
}

void AppSettingsModel::setAutoStart(bool enabled)
{
    if (impl().autoStart == enabled)
        return;
    // The entry logs why it refused; the user hears it here.
    if (!Autostart::setEnabled(*impl().autostart, impl().autostartProgram, enabled))
        impl().refusal(autostartRefusalText(*impl().autostart));
    impl().autoStart = impl().readAutoStart();
    // Also when it stayed: a switch the user flipped goes back.
    emit autoStartChanged();
}

void AppSettingsModel::saveLogs(const QUrl &fileUrl, bool saveUserProfiles)
{
    const QString target = fileUrl.toLocalFile();
    if (target.isEmpty()) {
        qCWarning(lcAppSettingsModel) << "Logs not exported: no local file in" << fileUrl;
        impl().refusal(tr("Logs not exported: the target is not a file on this computer."));
        return;
    }
    // The archive would take the place of what it packs (the settings file,
    // a log) or pack itself.
    if (isInProgramData(target)) {
        qCWarning(lcAppSettingsModel) << "Logs not exported: the target is in the data folder:" << target;
        impl().refusal(tr("Logs not exported: the file would lie in Tavrin's data folder. Please choose another folder."));
        return;
    }
    // Named parts only: the local data folder also holds the downloaded
    // installer, and on Linux it is the data folder as well.
    const QDir localData(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    // Nothing is read from a data folder that is not the user's own.
    if (const CommonUtils::OwnFolder own = CommonUtils::OwnFolder::find(localData.path());
        !own && own.state() != CommonUtils::OwnFolder::State::Missing) {
        qCWarning(lcAppSettingsModel).noquote() << "Logs not exported:" << own.refusal();
        impl().refusal(tr("Logs not exported: Tavrin's data folder cannot be used."));
        return;
    }
    QStringList names {QStringLiteral("logs")};
    if (saveUserProfiles) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        for (const QString &path : {data + QStringLiteral("/profiles"), data + QStringLiteral("/assets"),
                                    CommonUtils::settingsFilePath()}) {
            const QString name = localData.relativeFilePath(path);
            if (name.startsWith(QStringLiteral("..")))
                qCWarning(lcAppSettingsModel) << "Not exported, outside the local data folder:" << path;
            else
                names.append(name);
        }
    }
    const CommonUtils::ZipFailure failure = CommonUtils::createZip(target, localData, names).failure;
    if (failure == CommonUtils::ZipFailure::None)
        impl().toast(tr("Your logs have been successfully exported"));
    else
        impl().refusal(exportFailureText(failure));
}

QString AppSettingsModel::exportFailureText(CommonUtils::ZipFailure failure)
{
    using CommonUtils::ZipFailure;
    switch (failure) {
    case ZipFailure::TargetNotWritable:
    case ZipFailure::None:
        break;
    case ZipFailure::FileReadOnly:
        return tr("Logs not exported: the file is read-only. Please choose another file.");
    case ZipFailure::DiskFull:
        return tr("Logs not exported: the disk is full.");
    case ZipFailure::SourceUnreadable:
        return tr("Logs not exported: a file to be exported cannot be read.");
    }
    return tr("Logs not exported: the file cannot be written there. Please choose a folder you can write to.");
}

void AppSettingsModel::resetProfileConflictPopup()
{
    auto manager = impl().resolvingManager.lock();
    NV_ASSERT(manager, "");
    manager->resetRememberedAction();
    impl().toast(tr("Connection popup was reset successfully!"));
}

void AppSettingsModel::onLanguageIndexChanged(int index)
{
    if (index < 0)
        return;
    const int value = impl().languagesModel->currentValue();
    if (value < 0)
        return;
    impl().lockTranslator()->setLanguage(languageCode(static_cast<Language::EnumType>(value)));
}

void AppSettingsModel::retranslate()
{
    updateLanguagesModel();
}

void AppSettingsModel::updateLanguagesModel()
{
    const auto tr = impl().lockTranslator();
    QList<ComboBoxModel::Data> entries;
    for (const QString &code : tr->availableLanguages()) {
        ComboBoxModel::Data entry;
        const Language::EnumType language = languageFromCode(code);
        entry.value = language;
        entry.name = languageName(language);
        entry.enabled = false;
        entries.append(entry);
    }
    ComboBoxModel *model = impl().languagesModel.get();
    disconnect(model, nullptr, this, nullptr);
    model->resetData(entries);
    model->setCurrentValue(languageFromCode(tr->language()));
    connect(model, &ComboBoxModel::currentIndexChanged, this, &AppSettingsModel::onLanguageIndexChanged);
}

} // namespace Ui::AppSettings
