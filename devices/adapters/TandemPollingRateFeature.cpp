#include "devices/adapters/TandemPollingRateFeature.h"

#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/UsbDeviceFeature.h"

NV_LOGGING_CATEGORY(lcPollingRateAdapter, "tandem_protocol.polling_rate")

struct TandemPollingRateFeature::Impl
{
    QList<int> supportedPollingRates;
    std::optional<int> pollingRate;
    // The latest change still unanswered, with its number.
    std::optional<int> requested;
    quint64 lastWrite = 0;

    // Stores a device rate; true when it changed.
    bool takeOver(int rate)
    {
        if (!supportedPollingRates.contains(rate) || pollingRate == rate)
            return false;
        pollingRate = rate;
        return true;
    }
};

TandemPollingRateFeature::TandemPollingRateFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    if (const auto config = protocol->manifest().config<DeviceManifest::FeatureId::PollingRate>())
        impl().supportedPollingRates = config->pollingRates;
    NV_ASSERT(!impl().supportedPollingRates.isEmpty(), QString());
    connect(facade()->usbDeviceFeature(), &Tandem::UsbDeviceFeature::pollingRateChanged, this,
            [this](TD_SessionId, TD_UsbDevice_PollingRate rate) {
                if (impl().takeOver(int(rate)))
                    emit pollingRateChanged();
            });
}

TandemPollingRateFeature::~TandemPollingRateFeature() = default;

QFuture<std::true_type> TandemPollingRateFeature::init()
{
    if (impl().supportedPollingRates.size() == 1) {
        impl().pollingRate = impl().supportedPollingRates.constFirst();
        return FutureUtils::makeCompletionFuture();
    }
    QObject *context = untilTeardown();
    auto read = FutureUtils::then(facade()->usbDeviceFeature()->getPollingRate(), context,
                                  [this](TD_UsbDevice_PollingRate rate) {
                                      if (impl().takeOver(int(rate)))
                                          emit pollingRateChanged();
                                      // A notified rate stands; an unlisted reply falls back.
                                      else if (!impl().pollingRate)
                                          impl().pollingRate = impl().supportedPollingRates.constFirst();
                                      return std::true_type {};
                                  });
    return FutureUtils::onFailed(read, context, [this](const Tandem::BaseException &error) -> std::true_type {
        qCWarning(lcPollingRateAdapter).noquote() << protocol()->debugName() << error.what();
        if (!impl().pollingRate)
            impl().pollingRate = impl().supportedPollingRates.constFirst();
        throw TandemFeatureStorageCorruptedException(id());
    });
}

QList<int> TandemPollingRateFeature::supportedPollingRates() const
{
    return impl().supportedPollingRates;
}

int TandemPollingRateFeature::pollingRate() const
{
    NV_ASSERT(impl().pollingRate.has_value(), "Polling rate not initialized");
    return *impl().pollingRate;
}

void TandemPollingRateFeature::writePollingRate(int rate)
{
    NV_ASSERT(impl().supportedPollingRates.contains(rate), QStringLiteral("Polling rate %1 not supported").arg(rate));
    // Compared with the latest request, so a change back before the first
    // answer is not lost.
    if (rate == impl().requested.value_or(impl().pollingRate.value_or(-1)))
        return;
    impl().requested = rate;
    const quint64 write = ++impl().lastWrite;
    auto confirmed = FutureUtils::then(facade()->usbDeviceFeature()->setPollingRate(TD_UsbDevice_PollingRate(rate)), this,
                                       [this, rate, write](std::true_type) {
                                           if (write == impl().lastWrite)
                                               impl().requested.reset();
                                           if (impl().takeOver(rate))
                                               emit pollingRateChanged();
                                           return std::true_type {};
                                       });
    (void)FutureUtils::onFailed(confirmed, this, [this, rate, write](const QException &) {
        if (write == impl().lastWrite) {
            impl().requested.reset();
            // The rate stays: announced again, so a list that showed the
            // refused pick goes back to it.
            emit pollingRateChanged();
            emit pollingRateRefused(rate);
        }
        return std::true_type {};
    });
}
