#include "keys/ids/RemapKeys.h"

namespace DeviceKey {

QList<Id> remapKeys()
{
    return standardKeys();
}

} // namespace DeviceKey
