#include "foundation/NvAssert.h"

#include <QMessageLogger>

#include <cstdlib>

namespace Foundation {

void assertFailed(const QLoggingCategory &category, const char *expression,
                  const QString &message, const char *file, int line)
{
    // qFatal ignores the category's threshold on purpose: the line must reach
    // every handler (and the log file) before the process ends.
    QMessageLogger(file, line, nullptr, category.categoryName())
        .fatal("NV_ASSERT %s failed: %s", expression, qUtf8Printable(message));
    std::abort(); // unreachable: a fatal message aborts
}

} // namespace Foundation
