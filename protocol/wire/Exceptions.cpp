#include "protocol/wire/Exceptions.h"

#include "foundation/Logging.h"
#include "protocol/wire/Names.h"

NV_STATIC_LOGGING_CATEGORY(lcExceptions, "tandem.exceptions")

namespace Tandem {

namespace {

template <typename T>
const T *sameClass(const BaseException &other)
{
    return dynamic_cast<const T *>(&other);
}

} // namespace

BaseException::BaseException(const QString &message)
    : m_message(message.toLatin1())
{
}

BaseException::~BaseException() = default;

const char *BaseException::what() const noexcept
{
    return m_message.constData();
}

bool BaseException::isEqual(const BaseException &) const
{
    return false;
}

// ---- FileCorrupted ----

FileCorrupted::FileCorrupted(quint16 expectedChecksum, quint16 actualChecksum)
    // The label is printed twice on purpose: log readers match on it.
    : BaseException(QStringLiteral("FileCorrupted{expectedChecksum:%1,expectedChecksum:%2}")
                        .arg(expectedChecksum)
                        .arg(actualChecksum))
    , m_expectedChecksum(expectedChecksum)
    , m_actualChecksum(actualChecksum)
{
}

FileCorrupted *FileCorrupted::clone() const
{
    return new FileCorrupted(m_expectedChecksum, m_actualChecksum);
}

bool FileCorrupted::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<FileCorrupted>(other);
    return o && o->m_expectedChecksum == m_expectedChecksum && o->m_actualChecksum == m_actualChecksum;
}

// ---- InvalidPacketSize ----

InvalidPacketSize::InvalidPacketSize()
    : BaseException(QStringLiteral("InvalidPacketSize{}"))
{
}

InvalidPacketSize *InvalidPacketSize::clone() const
{
    return new InvalidPacketSize();
}

bool InvalidPacketSize::isEqual(const BaseException &other) const
{
    return sameClass<InvalidPacketSize>(other);
}

// ---- InvalidStatusException ----

InvalidStatusException::InvalidStatusException(TD_Status status)
    : BaseException(QStringLiteral("InvalidStatusException{%1}").arg(toString(status)))
    , m_status(status)
{
}

InvalidStatusException *InvalidStatusException::clone() const
{
    return new InvalidStatusException(m_status);
}

bool InvalidStatusException::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<InvalidStatusException>(other);
    return o && o->m_status == m_status;
}

// ---- InvalidTransport ----

InvalidTransport::InvalidTransport()
    : BaseException(QStringLiteral("InvalidTransport{}"))
{
}

InvalidTransport *InvalidTransport::clone() const
{
    return new InvalidTransport();
}

bool InvalidTransport::isEqual(const BaseException &other) const
{
    return sameClass<InvalidTransport>(other);
}

// ---- ListCorrupted ----

ListCorrupted::ListCorrupted(qint32 expectedSize, qint32 actualSize)
    : BaseException(QStringLiteral("ListCorrupted{expectedSize:%1,actualSize:%2}").arg(expectedSize).arg(actualSize))
    , m_expectedSize(expectedSize)
    , m_actualSize(actualSize)
{
}

ListCorrupted *ListCorrupted::clone() const
{
    return new ListCorrupted(m_expectedSize, m_actualSize);
}

bool ListCorrupted::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<ListCorrupted>(other);
    return o && o->m_expectedSize == m_expectedSize && o->m_actualSize == m_actualSize;
}

// ---- OpenSessionAlreadyRequested ----

OpenSessionAlreadyRequested::OpenSessionAlreadyRequested(quint32 id)
    : BaseException(QStringLiteral("OpenSessionAlreadyRequested{id:%1}").arg(id))
    , m_id(id)
{
}

OpenSessionAlreadyRequested *OpenSessionAlreadyRequested::clone() const
{
    return new OpenSessionAlreadyRequested(m_id);
}

bool OpenSessionAlreadyRequested::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<OpenSessionAlreadyRequested>(other);
    return o && o->m_id == m_id;
}

// ---- ParsingFailed ----

ParsingFailed::ParsingFailed(const QString &reason)
    : BaseException(QStringLiteral("ParsingFailed{%1}").arg(reason))
    , m_reason(reason)
{
}

ParsingFailed *ParsingFailed::clone() const
{
    return new ParsingFailed(m_reason);
}

bool ParsingFailed::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<ParsingFailed>(other);
    return o && o->m_reason.compare(m_reason, Qt::CaseSensitive) == 0;
}

// ---- RequestQueueIsFull ----

RequestQueueIsFull::RequestQueueIsFull()
    : BaseException(QStringLiteral("RequestQueueIsFull{}"))
{
}

RequestQueueIsFull *RequestQueueIsFull::clone() const
{
    return new RequestQueueIsFull();
}

bool RequestQueueIsFull::isEqual(const BaseException &other) const
{
    return sameClass<RequestQueueIsFull>(other);
}

// ---- RequestTimeout ----

RequestTimeout::RequestTimeout(quint8 requestId, TD_FeatureId featureId, TD_CommandId commandId)
    : BaseException(QStringLiteral("RequestTimeout{RequestID:%1 %2:%3}")
                        .arg(uint(requestId))
                        .arg(toString(featureId), commandName(featureId, commandId)))
    , m_requestId(requestId)
    , m_featureId(featureId)
    , m_commandId(commandId)
{
}

RequestTimeout *RequestTimeout::clone() const
{
    return new RequestTimeout(m_requestId, m_featureId, m_commandId);
}

bool RequestTimeout::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<RequestTimeout>(other);
    return o && o->m_requestId == m_requestId && o->m_featureId == m_featureId && o->m_commandId == m_commandId;
}

// ---- TooManyItems ----

TooManyItems::TooManyItems(qint32 expected, qint32 actual)
    : BaseException(QStringLiteral("TooManyItems{expected:%1,actual:%2}").arg(expected).arg(actual))
    , m_expected(expected)
    , m_actual(actual)
{
}

TooManyItems *TooManyItems::clone() const
{
    return new TooManyItems(m_expected, m_actual);
}

bool TooManyItems::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<TooManyItems>(other);
    return o && o->m_expected == m_expected && o->m_actual == m_actual;
}

// ---- UnexpectedDataSize ----

UnexpectedDataSize::UnexpectedDataSize(qint32 expected, qint32 actual)
    : BaseException(QStringLiteral("UnexpectedDataSize{expected:%1,actual:%2}").arg(expected).arg(actual))
    , m_expected(expected)
    , m_actual(actual)
{
}

UnexpectedDataSize *UnexpectedDataSize::clone() const
{
    return new UnexpectedDataSize(m_expected, m_actual);
}

bool UnexpectedDataSize::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<UnexpectedDataSize>(other);
    return o && o->m_expected == m_expected && o->m_actual == m_actual;
}

// ---- UnexpectedItemCount ----

UnexpectedItemCount::UnexpectedItemCount(qint32 expected, qint32 actual)
    : BaseException(QStringLiteral("UnexpectedItemCount{expected:%1,actual:%2}").arg(expected).arg(actual))
    , m_expected(expected)
    , m_actual(actual)
{
}

UnexpectedItemCount *UnexpectedItemCount::clone() const
{
    return new UnexpectedItemCount(m_expected, m_actual);
}

bool UnexpectedItemCount::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<UnexpectedItemCount>(other);
    return o && o->m_expected == m_expected && o->m_actual == m_actual;
}

// ---- InvalidBcdVersion ----

InvalidBcdVersion::InvalidBcdVersion(quint32 version)
    : BaseException(QStringLiteral("InvalidBcdVersion{version:0x%1}").arg(version, 8, 16, QLatin1Char('0')))
    , m_version(version)
{
}

InvalidBcdVersion *InvalidBcdVersion::clone() const
{
    return new InvalidBcdVersion(m_version);
}

bool InvalidBcdVersion::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<InvalidBcdVersion>(other);
    return o && o->m_version == m_version;
}

// ---- SessionAlreadyOpenedRequested ----

SessionAlreadyOpenedRequested::SessionAlreadyOpenedRequested(TD_SessionId id)
    : BaseException(QStringLiteral("SessionAlreadyOpenedRequested{id:%1}").arg(uint(id)))
    , m_id(id)
{
}

SessionAlreadyOpenedRequested *SessionAlreadyOpenedRequested::clone() const
{
    return new SessionAlreadyOpenedRequested(m_id);
}

bool SessionAlreadyOpenedRequested::isEqual(const BaseException &other) const
{
    const auto *o = sameClass<SessionAlreadyOpenedRequested>(other);
    return o && o->m_id == m_id;
}

} // namespace Tandem
