#include "protocol/features/MacroRecords.h"

#include "foundation/Logging.h"

#include <array>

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

namespace {

struct DecimalRange
{
    uint32_t bound; // first value that needs the next exponent
    uint32_t scale; // 10 to the exponent
};

// The first three ranges end at mantissa 16380, the last at 16383.
const std::array<DecimalRange, 4> &decimalRanges()
{
    static const std::array<DecimalRange, 4> ranges = {{
        {16381u, 1u},
        {163801u, 10u},
        {1638001u, 100u},
        {16383001u, 1000u},
    }};
    return ranges;
}

} // namespace

uint16_t encodeDecimal16(uint32_t delay)
{
    const auto &ranges = decimalRanges();
    for (uint16_t exponent = 0; exponent < ranges.size(); ++exponent) {
        const DecimalRange &range = ranges[exponent];
        if (delay >= range.bound)
            continue;
        uint32_t mantissa = delay / range.scale;
        // Exactly half rounds down.
        if (delay % range.scale > range.scale / 2)
            ++mantissa;
        return uint16_t((exponent << 14) | mantissa);
    }
    return 0xFFFF; // MaxMacroDelay
}

uint32_t decodeDecimal16(uint16_t code)
{
    static constexpr uint32_t scales[] = {1u, 10u, 100u, 1000u};
    return uint32_t(code & 0x3FFF) * scales[code >> 14];
}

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
