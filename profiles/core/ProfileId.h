#pragma once

#include <QUuid>

namespace Global {

// A profile's identity; stored braced and lower-case, file names drop the braces.
using ProfileId = QUuid;

} // namespace Global
