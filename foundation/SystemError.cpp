#include "foundation/SystemError.h"

#include <cstring>

namespace CommonUtils {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace CommonUtils
