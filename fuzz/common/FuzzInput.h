#pragma once

// What the fuzz targets share: the input read as a stream of choices, and a
// check that ends the run the way a sanitizer would.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Fuzz {

class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool empty() const { return m_pos >= m_size; }
    size_t left() const { return m_size - m_pos; }

    // 0 once the input has run out.
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    uint16_t u16()
    {
        const uint16_t low = byte();
        return uint16_t(low | (byte() << 8));
    }

    // At most n bytes, as an exactly-sized heap copy so that the sanitizer
    // sees any read past it.
    std::vector<uint8_t> bytes(size_t n)
    {
        n = n < left() ? n : left();
        std::vector<uint8_t> out(m_data + m_pos, m_data + m_pos + n);
        m_pos += n;
        return out;
    }

    std::vector<uint8_t> rest() { return bytes(left()); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace Fuzz
