#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/DeviceInfo.h"
#include "devices/types/McuType.h"

#include <QByteArray>
#include <QDebug>
#include <QException>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVersionNumber>

#include <utility>

namespace DeviceProtocol {

// The firmware of one product a device consists of.
struct ProductFwVersions
{
    QString productName; // as the manifest's firmware-update section names it
    DeviceInfo::DeviceType deviceType = DeviceInfo::DeviceType::Keyboard;
    QHash<FwUpdateUtils::McuTypeNs::McuType, QVersionNumber> versions;

    friend bool operator==(const ProductFwVersions &, const ProductFwVersions &) = default;
};

QDebug operator<<(QDebug debug, const ProductFwVersions &versions);

// What an update process reports when it fails.
class FwUpdateError : public QException
{
public:
    // Kept as Latin-1; other characters become replacements.
    explicit FwUpdateError(const QString &message = QString());
    ~FwUpdateError() override;

    const char *what() const noexcept override;
    void raise() const override;
    FwUpdateError *clone() const override;

private:
    QByteArray m_message;
};

// The device went away while it was being updated.
class UnexpectedDeviceUnplugError : public FwUpdateError
{
public:
    UnexpectedDeviceUnplugError();
    ~UnexpectedDeviceUnplugError() override;

    void raise() const override;
    UnexpectedDeviceUnplugError *clone() const override;
};

// One firmware update of one device.
class IFwUpdateProcess : public QObject
{
    Q_OBJECT

public:
    enum class State : int32_t {
        Idle = 0,
        PrepareToUpdate = 1,
        Updating = 2,
        DeviceRestart = 3,
    };
    Q_ENUM(State)

    // Firmware image per product name and controller.
    using Firmware = QHash<QString, QHash<FwUpdateUtils::McuTypeNs::McuType, QByteArray>>;

    IFwUpdateProcess();
    ~IFwUpdateProcess() override;

    virtual State state() const = 0;
    virtual int minProgress() const = 0;
    virtual int maxProgress() const = 0;
    virtual int progress() const = 0;
    virtual void start(const Firmware &firmware) = 0;
    // Called by the owner for every protocol added or removed while the
    // update runs (the device may come back as a bootloader).
    virtual void onProtocolAdded(const IProtocolPtr &protocol) = 0;
    virtual void onProtocolRemoved(const IProtocolPtr &protocol) = 0;

signals:
    void deviceAboutToBeUpdated(Global::DeviceId deviceId);
    void stateChanged(DeviceProtocol::IFwUpdateProcess::State state);
    void progressChanged(int progress);
    void finished();
    void failed(DeviceProtocol::FwUpdateError error);
};

class IFwUpdate : public IFeature
{
    Q_OBJECT

public:
    using McuOrder = QList<std::pair<QString, QList<FwUpdateUtils::McuTypeNs::McuType>>>;

    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::FwUpdate; }
    QString name() const override { return QStringLiteral("FwUpdate"); }

    // One entry per firmware product of the device.
    virtual QList<ProductFwVersions> fwVersions() const = 0;
    // Per product, its controllers in the order their firmware is written.
    virtual McuOrder mcuOrders() const = 0;
    virtual bool isUsbConnectionRequired(const QString &productName) const = 0;
    virtual bool isReadyToStartDFU() const = 0;
    // Owned by the caller.
    virtual IFwUpdateProcess *createUpdateProcess(const QStringList &productNames) = 0;

signals:
    void fwVersionsChanged();
    void isReadyToStartDFUChanged(bool ready);
};

} // namespace DeviceProtocol

Q_DECLARE_METATYPE(DeviceProtocol::FwUpdateError)
Q_DECLARE_METATYPE(DeviceProtocol::ProductFwVersions)
