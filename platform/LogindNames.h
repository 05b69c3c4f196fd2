#pragma once

#include <QString>

// logind's manager on the system bus, as its sources here ask it.
namespace Platform::Logind {

inline const QString service = QStringLiteral("org.freedesktop.login1");
inline const QString managerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
// A logind that does not answer within it is taken as absent.
inline constexpr int callTimeoutMs = 5000;

} // namespace Platform::Logind
