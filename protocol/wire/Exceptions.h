#pragma once

// Every failure of the Tandem protocol stack. Each class builds its one-line
// message ("ClassName{field:value,...}") when constructed; raise() and
// clone() keep the class when a failure is stored in a future.

#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QException>
#include <QMetaType>
#include <QString>

namespace Tandem {

class BaseException : public QException
{
public:
    BaseException(const BaseException &other) = default;
    BaseException(BaseException &&other) noexcept = default;
    BaseException &operator=(const BaseException &other) = default;
    BaseException &operator=(BaseException &&other) noexcept = default;
    ~BaseException() override;

    const char *what() const noexcept override;
    // False for the base, even against itself; subclasses compare class and fields.
    virtual bool isEqual(const BaseException &other) const;

protected:
    explicit BaseException(const QString &message);

private:
    QByteArray m_message; // Latin-1
};

#define TANDEM_EXCEPTION_BOILERPLATE(Class)                                                \
    void raise() const override { throw *this; }                                           \
    Class *clone() const override;                                                         \
    bool isEqual(const BaseException &other) const override;

class FileCorrupted : public BaseException
{
public:
    FileCorrupted(quint16 expectedChecksum, quint16 actualChecksum);
    TANDEM_EXCEPTION_BOILERPLATE(FileCorrupted)
    quint16 expectedChecksum() const { return m_expectedChecksum; }
    quint16 actualChecksum() const { return m_actualChecksum; }

private:
    quint16 m_expectedChecksum;
    quint16 m_actualChecksum;
};

class InvalidPacketSize : public BaseException
{
public:
    InvalidPacketSize();
    TANDEM_EXCEPTION_BOILERPLATE(InvalidPacketSize)
};

class InvalidStatusException : public BaseException
{
public:
    explicit InvalidStatusException(TD_Status status);
    TANDEM_EXCEPTION_BOILERPLATE(InvalidStatusException)
    TD_Status status() const { return m_status; }

private:
    TD_Status m_status;
};

class InvalidTransport : public BaseException
{
public:
    InvalidTransport();
    TANDEM_EXCEPTION_BOILERPLATE(InvalidTransport)
};

class ListCorrupted : public BaseException
{
public:
    ListCorrupted(qint32 expectedSize, qint32 actualSize);
    TANDEM_EXCEPTION_BOILERPLATE(ListCorrupted)
    qint32 expectedSize() const { return m_expectedSize; }
    qint32 actualSize() const { return m_actualSize; }

private:
    qint32 m_expectedSize;
    qint32 m_actualSize;
};

class OpenSessionAlreadyRequested : public BaseException
{
public:
    explicit OpenSessionAlreadyRequested(quint32 id);
    TANDEM_EXCEPTION_BOILERPLATE(OpenSessionAlreadyRequested)
    quint32 id() const { return m_id; }

private:
    quint32 m_id;
};

class ParsingFailed : public BaseException
{
public:
    explicit ParsingFailed(const QString &reason);
    TANDEM_EXCEPTION_BOILERPLATE(ParsingFailed)
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

class RequestQueueIsFull : public BaseException
{
public:
    RequestQueueIsFull();
    TANDEM_EXCEPTION_BOILERPLATE(RequestQueueIsFull)
};

class RequestTimeout : public BaseException
{
public:
    RequestTimeout(quint8 requestId, TD_FeatureId featureId, TD_CommandId commandId);
    TANDEM_EXCEPTION_BOILERPLATE(RequestTimeout)
    quint8 requestId() const { return m_requestId; }
    TD_FeatureId featureId() const { return m_featureId; }
    TD_CommandId commandId() const { return m_commandId; }

private:
    quint8 m_requestId;
    TD_FeatureId m_featureId;
    TD_CommandId m_commandId;
};

class TooManyItems : public BaseException
{
public:
    TooManyItems(qint32 expected, qint32 actual);
    TANDEM_EXCEPTION_BOILERPLATE(TooManyItems)
    qint32 expected() const { return m_expected; }
    qint32 actual() const { return m_actual; }

private:
    qint32 m_expected;
    qint32 m_actual;
};

class UnexpectedDataSize : public BaseException
{
public:
    UnexpectedDataSize(qint32 expected, qint32 actual);
    TANDEM_EXCEPTION_BOILERPLATE(UnexpectedDataSize)
    qint32 expected() const { return m_expected; }
    qint32 actual() const { return m_actual; }

private:
    qint32 m_expected;
    qint32 m_actual;
};

class UnexpectedItemCount : public BaseException
{
public:
    UnexpectedItemCount(qint32 expected, qint32 actual);
    TANDEM_EXCEPTION_BOILERPLATE(UnexpectedItemCount)
    qint32 expected() const { return m_expected; }
    qint32 actual() const { return m_actual; }

private:
    qint32 m_expected;
    qint32 m_actual;
};

// Declared by the protocol family; nothing raises them today.
class InvalidBcdVersion : public BaseException
{
public:
    explicit InvalidBcdVersion(quint32 version);
    TANDEM_EXCEPTION_BOILERPLATE(InvalidBcdVersion)
    quint32 version() const { return m_version; }

private:
    quint32 m_version;
};

class SessionAlreadyOpenedRequested : public BaseException
{
public:
    explicit SessionAlreadyOpenedRequested(TD_SessionId id);
    TANDEM_EXCEPTION_BOILERPLATE(SessionAlreadyOpenedRequested)
    TD_SessionId id() const { return m_id; }

private:
    TD_SessionId m_id;
};

#undef TANDEM_EXCEPTION_BOILERPLATE

} // namespace Tandem

// Crosses threads by value in requestFailed (base part only).
Q_DECLARE_METATYPE(Tandem::BaseException)
