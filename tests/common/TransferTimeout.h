#pragma once

// While it lives, downloads started fail after `timeout` of silence rather
// than the program's 30 s, so that a test of a server that never answers
// ends soon.
//
//     const TransferTimeout shorter(2s);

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
