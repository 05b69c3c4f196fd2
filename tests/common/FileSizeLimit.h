#pragma once

// A full disk without root: while one of these lives, no file this process
// writes may grow past `bytes` (RLIMIT_FSIZE). SIGXFSZ is handled as the
// program handles it from its start (failWritesPastFileSizeLimit), so a
// write past the limit fails with EFBIG as one on a full disk fails with
// ENOSPC. Whether the program itself survives the signal is shown by
// starting it under a limit (tests/app/tst_programsaves).

#include "foundation/SaveFile.h"

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_held = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        ::sigaction(SIGXFSZ, nullptr, &m_signal);
        CommonUtils::failWritesPastFileSizeLimit();
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        m_held = m_held && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        ::sigaction(SIGXFSZ, &m_signal, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit is in force.
    [[nodiscard]] bool held() const { return m_held; }

private:
    rlimit m_previous {};
    struct sigaction m_signal {};
    bool m_held = false;
};
