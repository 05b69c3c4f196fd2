#include "protocol/values/MacroDelay.h"

#include <array>

namespace Tandem {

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

// Through the code itself, so that it cannot round otherwise than a write.
uint32_t nearestMacroDelay(uint32_t delay)
{
    return decodeDecimal16(encodeDecimal16(delay));
}

} // namespace Tandem
