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

class TransferTimeout
{
public:
    explicit TransferTimeout(std::chrono::milliseconds timeout)
        : m_before(CommonUtils::setTransferTimeoutForTesting(timeout))
    {
    }
    ~TransferTimeout() { CommonUtils::setTransferTimeoutForTesting(m_before); }
    TransferTimeout(const TransferTimeout &) = delete;
    TransferTimeout &operator=(const TransferTimeout &) = delete;

private:
    std::chrono::milliseconds m_before;
};

class DocumentTimeout
{
public:
    explicit DocumentTimeout(std::chrono::milliseconds timeout)
        : m_before(CommonUtils::setDocumentTimeoutForTesting(timeout))
    {
    }
    ~DocumentTimeout() { CommonUtils::setDocumentTimeoutForTesting(m_before); }
    DocumentTimeout(const DocumentTimeout &) = delete;
    DocumentTimeout &operator=(const DocumentTimeout &) = delete;

    std::chrono::milliseconds before() const { return m_before; }

private:
    std::chrono::milliseconds m_before;
};
