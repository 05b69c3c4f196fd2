#pragma once

// The 16-bit decimal code in which every macro delay crosses the wire, and
// the delays it holds.

#include <cstdint>

namespace Tandem {

// The longest delay the 16-bit code carries: mantissa 16383, exponent 3.
inline constexpr uint32_t MaxMacroDelay = 16383000;

// Delay in milliseconds to its code: a 2-bit decimal exponent over a 14-bit
// mantissa, exact up to 16380 ms and rounded to the nearest 10, 100 or 1000
// above. A delay beyond MaxMacroDelay is clamped to it.
uint16_t encodeDecimal16(uint32_t delay);
// Every code decodes.
uint32_t decodeDecimal16(uint16_t code);

// The delay a device holds once given `delay`: what its code decodes to.
// Whatever keeps a delay for a device keeps this one, so that what it shows
// is what the device plays.
uint32_t nearestMacroDelay(uint32_t delay);

} // namespace Tandem
