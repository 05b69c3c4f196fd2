#pragma once

// Waiting for a future and naming how it ended, for the tests of downloads
// and updates.

#include "common/TestWait.h"
#include "foundation/Download.h"
#include "foundation/FutureUtils.h"

#include <QException>
#include <QFuture>
#include <QMetaEnum>
#include <QString>

namespace TestSupport {

template<typename T>
bool finishes(const QFuture<T> &future, int timeoutMs = 15000)
{
    return waitUntil([&] { return future.isFinished(); }, timeoutMs);
}

// The class name of what `future` failed with (a NetworkError with its code),
// "value" for a value, "canceled".
template<typename T>
QString outcome(QFuture<T> future)
{
    if (std::exception_ptr failure = FutureUtils::failureOf(future)) {
        try {
            std::rethrow_exception(failure);
        } catch (const CommonUtils::NetworkError &error) {
            return QStringLiteral("NetworkError ")
                + QLatin1String(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error.error()));
        } catch (const QException &error) {
            return QString::fromLatin1(error.what());
        } catch (...) {
            return QStringLiteral("unknown");
        }
    }
    if (future.isCanceled())
        return QStringLiteral("canceled");
    return QStringLiteral("value");
}

} // namespace TestSupport
