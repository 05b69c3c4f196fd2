#include "devices/adapters/TandemLayoutFeature.h"

#include "devices/adapters/TandemFeatureWorkarounds.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/transport/UsbHidTransport.h"

#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcLayoutAdapter, "tandem_protocol.layout")

using DeviceProtocol::DeviceLayout::VisualLayout;

struct TandemLayoutFeature::Impl
{
    bool supportsVisualLayoutSwitching = false;
};

TandemLayoutFeature::TandemLayoutFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    impl().supportsVisualLayoutSwitching = qobject_cast<Tandem::UsbHidTransport *>(protocol->transport()) != nullptr
                                           && TandemWorkarounds::supportsVisualLayoutSwitching(protocol->modelName());
}

TandemLayoutFeature::~TandemLayoutFeature() = default;

QFuture<std::true_type> TandemLayoutFeature::init()
{
    const auto owner = protocol();
    setLayouts(owner->physicalLayout(), owner->visualLayout());
    return FutureUtils::makeCompletionFuture();
}

bool TandemLayoutFeature::supportsVisualLayoutSwitching() const
{
    return impl().supportsVisualLayoutSwitching;
}

QByteArray TandemLayoutFeature::visualLayoutReport(VisualLayout layout, int reportSize)
{
    NV_ASSERT(layout >= VisualLayout::US && layout <= VisualLayout::NO,
              QStringLiteral("Invalid layout %1")
                  .arg(QString::fromLatin1(QMetaEnum::fromType<VisualLayout>().valueToKey(int(layout)))));
    QByteArray report(qMax(reportSize, 4), '\0');
    report[0] = char(0xFF);
    report[1] = char(0xFE);
    report[3] = char(int(layout));
    return report;
}

void TandemLayoutFeature::setVisualLayout(VisualLayout layout)
{
    NV_ASSERT(impl().supportsVisualLayoutSwitching, QString());
    const auto owner = protocol();
    if (!owner || layout == owner->visualLayout())
        return;
    // The transport's own writer, on this thread: one report, and the
    // transport lives as long as the protocol held here.
    auto *transport = qobject_cast<Tandem::HidTransport *>(owner->transport());
    NV_ASSERT(transport, QString());
    const QByteArray report = visualLayoutReport(layout, transport->outputReportSize());
    if (transport->writeReport(report) != Tandem::Transport::Ok) {
        // Without the new layout on the device a reset would only lose the user's settings.
        qCWarning(lcLayoutAdapter).noquote() << owner->debugName() << "Visual layout switch not written; no reset";
        return;
    }
    (void)owner->facade()->deviceInfoFeature()->factoryReset(owner->serialNumber());
}
