#include "protocol/transport/Transport.h"

#include "foundation/Logging.h"

NV_STATIC_LOGGING_CATEGORY(lcTransport, "tandem.transport")

namespace Tandem {

Transport::Transport(QObject *parent)
    : QObject(parent)
{
}

Transport::~Transport() = default;

HidTransport::HidTransport(QObject *parent)
    : Transport(parent)
{
}

HidTransport::~HidTransport() = default;

} // namespace Tandem
