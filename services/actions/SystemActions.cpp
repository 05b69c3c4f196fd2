#include "services/actions/Actions.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDefaultAudio, "actions.default_audio")

namespace Actions {

struct SetDefaultAudioAction::Impl
{
    QByteArray endpointId;
    std::shared_ptr<Platform::IAudioOutputs> outputs;
};

SetDefaultAudioAction::SetDefaultAudioAction(const QByteArray &endpointId,
                                             std::shared_ptr<Platform::IAudioOutputs> outputs)
    : m_impl(std::make_unique<Impl>(Impl{endpointId, std::move(outputs)}))
{
    NV_ASSERT(impl().outputs, QString());
}

SetDefaultAudioAction::~SetDefaultAudioAction() = default;

void SetDefaultAudioAction::execute()
{
    if (!SystemSettings::setDefaultAudioOutput(*impl().outputs, impl().endpointId))
        qCWarning(lcDefaultAudio) << "Cannot set default audio output:" << QString::fromUtf8(impl().endpointId);
}

QString SetDefaultAudioAction::toString() const
{
    return QStringLiteral("SetDefaultAudio{%1}").arg(QString::fromUtf8(impl().endpointId));
}

ToggleAirplaneModeAction::ToggleAirplaneModeAction(std::shared_ptr<Platform::IRadioControl> radios)
    : m_radios(std::move(radios))
{
    NV_ASSERT(m_radios, QString());
}

ToggleAirplaneModeAction::~ToggleAirplaneModeAction() = default;

void ToggleAirplaneModeAction::execute()
{
    (void)SystemSettings::toggleAirplaneMode(*m_radios);
}

QString ToggleAirplaneModeAction::toString() const
{
    return QStringLiteral("ToggleAirplaneMode{}");
}

} // namespace Actions
