// Home of the moc output of the interface header.
#include "platform/ISessionEventSource.h"
