#include "protocol/features/MacroRecords.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcMacroRecords, "tandem.macro_records")

TANDEM_DEFINE_ENUM_NAMES(TD_Macros_PlaybackMode,
    {TD_Macros_PlaybackMode_Once, "Once"},
    {TD_Macros_PlaybackMode_Hold, "Hold"},
    {TD_Macros_PlaybackMode_Repeat, "Repeat"})

TANDEM_DEFINE_ENUM_NAMES(TD_Macros_DelayMode,
    {TD_Macros_DelayMode_None, "None"},
    {TD_Macros_DelayMode_Fixed, "Fixed"},
    {TD_Macros_DelayMode_Variable, "Variable"})

QDebug operator<<(QDebug debug, const MacroConfig &config)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MacroConfig{paybackMode:" << toString(config.paybackMode) << "; "
                              << "delayMode:" << toString(config.delayMode) << "; "
                              << "delay:" << config.delay << "}";
    return debug;
}

bool operator==(const MacroEvent &a, const MacroEvent &b)
{
    return a.delay == b.delay && a.event.variant() == b.event.variant();
}

QDebug operator<<(QDebug debug, const MacroEvent &event)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MacroEvent{" << event.toString() << "}";
    return debug;
}

InvalidMacroEvent::InvalidMacroEvent(qint64 index)
    : BaseException(QStringLiteral("InvalidMacroEvent{index:%1}").arg(index))
    , m_index(index)
{
}

InvalidMacroEvent *InvalidMacroEvent::clone() const
{
    return new InvalidMacroEvent(*this);
}

bool InvalidMacroEvent::isEqual(const BaseException &other) const
{
    const auto *o = dynamic_cast<const InvalidMacroEvent *>(&other);
    return o && o->m_index == m_index;
}

} // namespace Tandem
