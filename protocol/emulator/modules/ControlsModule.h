#pragma once

// Typed values of the controls and sensors modules: the raw little-endian
// bytes of one value, as many as its TD_NumericType needs.

#include <cstdint>

// 1, 2, 4 or 8 bytes; 0 for a type number above 10.
inline uint8_t emulatorNumericSize(uint8_t type)
{
    static const uint8_t sizes[] = {1, 1, 2, 2, 4, 4, 8, 8, 2, 4, 8};
    return type < sizeof sizes ? sizes[type] : 0;
}
