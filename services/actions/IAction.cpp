#include "services/actions/IAction.h"

namespace Actions {

QDebug operator<<(QDebug debug, const IAction &action)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << action.toString();
    return debug;
}

} // namespace Actions
