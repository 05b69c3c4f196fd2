#pragma once

#include <QException>
#include <QString>

namespace Platform {

// A failed call of an operating-system service: its failure code and the
// system's text for it.
class PlatformError : public QException
{
public:
    PlatformError(quint32 code, QString message);

    quint32 code() const { return m_code; }
    QString message() const { return m_message; }

    const char *what() const noexcept override { return m_what.constData(); }
    void raise() const override { throw *this; }
    PlatformError *clone() const override { return new PlatformError(*this); }

private:
    quint32 m_code;
    QString m_message;
    QByteArray m_what;
};

// Failure codes of the stand-ins (HRESULT-like, so that logs read alike).
namespace ErrorCode {
constexpr quint32 Fail = 0x80004005;          // unspecified failure
constexpr quint32 NotAvailable = 0x80040154;  // the service does not exist here
constexpr quint32 Timeout = 0x800705B4;
} // namespace ErrorCode

} // namespace Platform
