#pragma once

// The profile documents pass the JSON archive's document check of the
// foundation, as every other document of that archive does.
#include "foundation/DocumentCheck.h"

namespace Profiles {

using CommonUtils::documentRefusal;
using CommonUtils::kMaxDocumentDepth;

} // namespace Profiles
