#pragma once
// A low folder that reaches up, and one include it may have.
#include "keys/ids/DeviceKey.h"
#include "profiles/core/Profile.h"
