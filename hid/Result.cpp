#include "hid/Result.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

namespace NvHid {

NV_LOGGING_CATEGORY(lcHidResult, "nv_hid.result")

void checkResultSide(bool holds, const char *side)
{
    NV_ASSERT(holds, QStringLiteral("Result read for its %1, which it does not hold").arg(QLatin1String(side)));
}

} // namespace NvHid
