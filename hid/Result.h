#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// A value or the error that stands in for it. std::expected would do, but
// it needs C++23 and the fuzzers' clang cannot compile this libstdc++'s one.
namespace NvHid {

// Ends the process when `holds` is false: reading the side a Result does not
// hold is a broken invariant of the caller.
void checkResultSide(bool holds, const char *side);

// The error side of a Result: `return Failure(error);`.
template <class E>
struct Failure
{
    explicit Failure(E failure)
        : error(std::move(failure))
    {
    }
    E error;
};

template <class T, class E>
class Result
{
public:
    Result(const T &value)
        : m_state(std::in_place_index<0>, value)
    {
    }
    Result(T &&value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    template <class F, class = std::enable_if_t<std::is_convertible_v<F, E>>>
    Result(Failure<F> failure)
        : m_state(std::in_place_index<1>, std::move(failure.error))
    {
    }

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T &value() &
    {
        checkResultSide(has_value(), "value");
        return std::get<0>(m_state);
    }
    const T &value() const &
    {
        checkResultSide(has_value(), "value");
        return std::get<0>(m_state);
    }
    T &&value() &&
    {
        checkResultSide(has_value(), "value");
        return std::get<0>(std::move(m_state));
    }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    template <class U>
    T value_or(U &&fallback) const &
    {
        return has_value() ? std::get<0>(m_state) : T(std::forward<U>(fallback));
    }

    const E &error() const
    {
        checkResultSide(!has_value(), "error");
        return std::get<1>(m_state);
    }

private:
    std::variant<T, E> m_state;
};

template <class E>
class Result<void, E>
{
public:
    Result() = default;
    template <class F, class = std::enable_if_t<std::is_convertible_v<F, E>>>
    Result(Failure<F> failure)
        : m_error(std::move(failure.error))
    {
    }

    bool has_value() const { return !m_error.has_value(); }
    explicit operator bool() const { return has_value(); }

    const E &error() const
    {
        checkResultSide(!has_value(), "error");
        return *m_error;
    }

private:
    std::optional<E> m_error;
};

} // namespace NvHid
