#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// A fixed one-to-one table between a program enumeration and a protocol
// value, looked up either way. Small enough that a scan beats a hash.
template <typename Program, typename Device, std::size_t N>
class TandemTypeTable
{
public:
    constexpr explicit TandemTypeTable(const std::array<std::pair<Program, Device>, N> &rows)
        : m_rows(rows)
    {
    }

    constexpr std::optional<Device> toDevice(Program value) const
    {
        for (const auto &[program, device] : m_rows)
            if (program == value)
                return device;
        return std::nullopt;
    }

    constexpr std::optional<Program> toProgram(Device value) const
    {
        for (const auto &[program, device] : m_rows)
            if (device == value)
                return program;
        return std::nullopt;
    }

    constexpr const auto &rows() const { return m_rows; }

private:
    std::array<std::pair<Program, Device>, N> m_rows;
};

template <typename Program, typename Device, std::size_t N>
TandemTypeTable(const std::array<std::pair<Program, Device>, N> &) -> TandemTypeTable<Program, Device, N>;
