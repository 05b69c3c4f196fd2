#include "services/actions/ActionsFactory.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "services/actions/Actions.h"

#include <QDir>
#include <QStandardPaths>

#include <type_traits>
#include <variant>

NV_LOGGING_CATEGORY(lcFactory, "actions.factory")

namespace Actions {

using namespace DeviceProtocol::Bindings;

namespace {

// Program, then arguments; tried before the known mixers.
const QString volumeMixerSetting = QStringLiteral("Actions/volumeMixer");

// The sound mixers of the common desktops; the first one installed is used.
const QList<QStringList> &knownVolumeMixers()
{
    static const QList<QStringList> mixers{
        {QStringLiteral("pavucontrol")},
        {QStringLiteral("pavucontrol-qt")},
        {QStringLiteral("gnome-control-center"), QStringLiteral("sound")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_pulseaudio")},
    };
    return mixers;
}

std::unique_ptr<IAction> launchIfInstalled(const QStringList &command)
{
    if (command.isEmpty() || command.first().isEmpty())
        return {};
    const QString program = QStandardPaths::findExecutable(command.first());
    if (program.isEmpty())
        return {};
    return std::make_unique<LaunchApplicationAction>(program, command.mid(1));
}

// Looked up each time, so a mixer installed meanwhile is found.
std::unique_ptr<IAction> volumeMixer()
{
    if (auto configured = launchIfInstalled(CommonUtils::readSetting(volumeMixerSetting).toStringList()))
        return configured;
    for (const QStringList &command : knownVolumeMixers()) {
        if (auto known = launchIfInstalled(command))
            return known;
    }
    qCWarning(lcFactory) << "No volume mixer program found";
    return {};
}

// A binding's text comes from a profile, which may have come from anyone:
// only absolute local paths and web addresses reach the desktop's opener.
std::unique_ptr<IAction> openLocal(const QString &text)
{
    // The key-binding screen stores what the file dialogs give: a file URL.
    QString path = text;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(text);
        path = url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
    }
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char(':'))) {
        qCWarning(lcFactory) << "Not opened, not an absolute path:" << text;
        return {};
    }
    return std::make_unique<OpenUrlAction>(QUrl::fromLocalFile(path));
}

std::unique_ptr<IAction> openWeb(const QString &text)
{
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        qCWarning(lcFactory) << "Not opened, not a web address:" << text;
        return {};
    }
    return std::make_unique<OpenUrlAction>(url);
}

template <typename Enum>
QString enumText(Enum value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

} // namespace

struct ActionsFactory::Impl
{
    std::weak_ptr<Profiles::ProfilesManager> pm;
    std::weak_ptr<Profiles::ProfilesOrderController> poc;
    std::shared_ptr<Platform::IAudioOutputs> audioOutputs;
    std::shared_ptr<Platform::IRadioControl> radios;
};

ActionsFactory::ActionsFactory(const std::shared_ptr<Profiles::ProfilesManager> &pm,
                               const std::shared_ptr<Profiles::ProfilesOrderController> &poc,
                               std::shared_ptr<Platform::IAudioOutputs> audioOutputs,
                               std::shared_ptr<Platform::IRadioControl> radios)
    : m_impl(std::make_unique<Impl>(Impl{pm, poc, std::move(audioOutputs), std::move(radios)}))
{
}

ActionsFactory::~ActionsFactory() = default;

std::unique_ptr<IAction> ActionsFactory::create(const Binding &binding) const
{
    return std::visit(
        [this](const auto &alternative) -> std::unique_ptr<IAction> {
            using T = std::decay_t<decltype(alternative)>;
            if constexpr (std::is_same_v<T, MediaBinding>)
                return createMedia(alternative);
            else if constexpr (std::is_same_v<T, OpenFileBinding> || std::is_same_v<T, OpenFolderBinding>)
                return openLocal(alternative.url);
            else if constexpr (std::is_same_v<T, OpenBrowserBinding>)
                return openWeb(alternative.url);
            else if constexpr (std::is_same_v<T, WindowsShortcutBinding>) {
                if (alternative.action == WindowsShortcutAction::AirplaneMode)
                    return std::make_unique<ToggleAirplaneModeAction>(impl().radios);
                return {};
            } else if constexpr (std::is_same_v<T, ProfileBinding>)
                return createProfile(alternative);
            else
                return {};
        },
        binding.impl);
}

std::unique_ptr<IAction> ActionsFactory::createMedia(const MediaBinding &binding) const
{
    switch (binding.action) {
    case MediaAction::None:
    case MediaAction::IncreaseVolume:
    case MediaAction::DecreaseVolume:
    case MediaAction::Mute:
    case MediaAction::MicMute:
    case MediaAction::NextTrack:
    case MediaAction::PrevTrack:
    case MediaAction::PlayPause:
    case MediaAction::Stop:
        return {};
    case MediaAction::LaunchVolume:
        return volumeMixer();
    case MediaAction::SpecificSound:
        return std::make_unique<SetDefaultAudioAction>(binding.audioDeviceId, impl().audioOutputs);
    }
    NV_ASSERT(false, QStringLiteral("Unhandled media action: ") + enumText(binding.action));
    return {};
}

std::unique_ptr<IAction> ActionsFactory::createProfile(const ProfileBinding &binding) const
{
    // An expired service makes an action that asserts when it runs.
    const std::shared_ptr<Profiles::ProfilesManager> pm = impl().pm.lock();
    const std::shared_ptr<Profiles::ProfilesOrderController> poc = impl().poc.lock();
    switch (binding.action) {
    case ProfileAction::None:
        return {};
    case ProfileAction::SelectSpecific:
        return std::make_unique<ActivateProfileAction>(pm, binding.specificId);
    case ProfileAction::SelectNext:
        return std::make_unique<CycleProfileAction>(pm, poc, CycleProfileAction::Direction::Next);
    case ProfileAction::SelectPrevious:
        return std::make_unique<CycleProfileAction>(pm, poc, CycleProfileAction::Direction::Previous);
    }
    NV_ASSERT(false, QStringLiteral("Unhandled profile action: ") + enumText(binding.action));
    return {};
}

} // namespace Actions
