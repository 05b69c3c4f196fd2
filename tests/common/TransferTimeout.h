#pragma once

// While it lives, downloads started fail after `timeout` of silence rather
// than the program's 30 s, so that a test of a server that never answers
// ends soon; a DocumentTimeout does the same for the whole time of the
// documents (indexes, patch notes), for a server that drips.
//
//     const TransferTimeout shorter(2s);
//     const DocumentTimeout whole(1s);   // whole.before(): the one it replaced

#include "foundation/Download.h"

#include <chrono>

template<std::chrono::milliseconds (*Set)(std::chrono::milliseconds)>
class ScopedTimeout
{
public:
    explicit ScopedTimeout(std::chrono::milliseconds timeout)
        : m_before(Set(timeout))
    {
    }
    ~ScopedTimeout() { Set(m_before); }
    ScopedTimeout(const ScopedTimeout &) = delete;
    ScopedTimeout &operator=(const ScopedTimeout &) = delete;

    std::chrono::milliseconds before() const { return m_before; }

private:
    std::chrono::milliseconds m_before;
};

using TransferTimeout = ScopedTimeout<&CommonUtils::setTransferTimeoutForTesting>;
using DocumentTimeout = ScopedTimeout<&CommonUtils::setDocumentTimeoutForTesting>;
