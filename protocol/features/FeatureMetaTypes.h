#pragma once

namespace Tandem {

// Registers the value types the features' signals carry (and the aliases
// they are named by), so that queued connections can pass them. Once per
// process however often it is called; the facade calls it.
void registerFeatureMetaTypes();

} // namespace Tandem
