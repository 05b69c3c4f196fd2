#pragma once

#include <QLoggingCategory>
#include <QString>

namespace Foundation {
// Logs on the fatal channel, which ends the process. Out of line so the
// macro stays small at every call site.
[[noreturn]] void assertFailed(const QLoggingCategory &category, const char *expression,
                               const QString &message, const char *file, int line);
}

// A broken invariant ends the process. The message is a QString (or anything
// convertible to one).
#define NV_ASSERT_CAT(category, expression, message)                                     \
    do {                                                                                 \
        if (Q_UNLIKELY(!(expression)))                                                   \
            ::Foundation::assertFailed((category), #expression, QString(message),        \
                                       __FILE__, __LINE__);                              \
    } while (false)

// Reports on the translation unit's category declared with NV_LOGGING_CATEGORY.
#define NV_ASSERT(expression, message) NV_ASSERT_CAT(nvCurrentLogCategory(), expression, message)
