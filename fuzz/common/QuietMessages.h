#pragma once

// Keeps a fuzzer's output to its findings: log lines are dropped, and a
// fatal one (a failed NV_ASSERT) is printed and aborts, so it is a finding.

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

inline void installQuietHandler()
{
    qInstallMessageHandler(quietHandler);
}

// At a target's first input: the same handler for every input after it.
inline void installQuietHandlerOnce()
{
    static const bool installed = (installQuietHandler(), true);
    (void)installed;
}

} // namespace FuzzSupport
