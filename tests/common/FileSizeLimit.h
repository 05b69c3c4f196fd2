#pragma once

// A full disk without root: while one of these lives, no file this process
// writes may grow past `bytes` (RLIMIT_FSIZE). SIGXFSZ is ignored, so a
// write past the limit fails with EFBIG as one on a full disk fails with
// ENOSPC, instead of ending the process.

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_held = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        m_held = m_held && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit is in force.
    [[nodiscard]] bool held() const { return m_held; }

private:
    rlimit m_previous {};
    void (*m_signal)(int) = SIG_DFL;
    bool m_held = false;
};
