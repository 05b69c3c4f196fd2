#pragma once

// Scripted devices through the real collection, device enumerators and
// devices list, for what the emulator cannot produce (a busy device, a
// chosen status, a battery that reports on demand).

#include "devices/abstraction/common/Fakes.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/list/DeviceEnumerators.h"

#include <QAbstractItemModel>
#include <QSignalSpy>

#include <memory>

namespace CoreTest {

using DeviceProtocol::DeviceInfo::DeviceSettingMenuItem;
using DeviceProtocol::DeviceInfo::DeviceType;
using Status = DeviceProtocol::IProtocol::Status;

inline DeviceManifest::Manifest manifest(const QString &model, DeviceType type = DeviceType::Keyboard,
                                         QList<DeviceSettingMenuItem> subscreens = {DeviceSettingMenuItem::Illumination})
{
    DeviceManifest::Manifest result = Fakes::manifest(model, type);
    auto info = *result.config<DeviceManifest::FeatureId::DeviceInfo>();
    info.supportedSubscreens = std::move(subscreens);
    info.homeScreenIcon = QStringLiteral("qrc:/manifests/%1/home.svg").arg(model.toLower());
    info.deviceSelectorIcon = QStringLiteral("qrc:/manifests/%1/selector.svg").arg(model.toLower());
    result.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::Enumeration> enumeration;
    enumeration.flags = DeviceManifest::Enumeration::Flag::SimpleDevice;
    result.setConfig<DeviceManifest::FeatureId::Enumeration>(enumeration);
    return result;
}

struct FakeDevices
{
    FakeDevices()
        : collection(std::make_shared<DeviceProtocol::ProtocolCollection>())
        , enumerators(collection)
    {
        collection->addEnumerator(&source);
    }
    ~FakeDevices() { source.cleanup(); }

    // A protocol with its device-info feature and the given status.
    std::shared_ptr<Fakes::FakeProtocol> make(const DeviceManifest::Manifest &deviceManifest, Status status = Status::Ok)
    {
        auto protocol = std::make_shared<Fakes::FakeProtocol>(deviceManifest);
        protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(protocol));
        protocol->setStatus(status);
        return protocol;
    }
    template<typename Feature>
    std::shared_ptr<Feature> add(const std::shared_ptr<Fakes::FakeProtocol> &protocol)
    {
        auto feature = std::make_shared<Feature>(protocol);
        protocol->addFeature(feature);
        return feature;
    }

    // Added and initialised; returns its controller.
    DeviceControllerPtr plug(const std::shared_ptr<Fakes::FakeProtocol> &protocol)
    {
        source.add(protocol);
        source.initialize(protocol);
        return list().device(protocol->id());
    }
    void unplug(const std::shared_ptr<Fakes::FakeProtocol> &protocol) { source.remove(protocol); }

    DevicesList &list() { return enumerators.list; }
    // The list as the core model holds it; the bench owns it.
    std::shared_ptr<DevicesList> sharedList() { return shared; }

    std::shared_ptr<DeviceProtocol::ProtocolCollection> collection;
    Fakes::FakeEnumerator source;
    DeviceEnumerators enumerators;
    std::shared_ptr<DevicesList> shared{std::shared_ptr<DevicesList>(&enumerators.list, [](DevicesList *) {})};
};

// One role of every row, from the top.
inline QVariantList column(const QAbstractItemModel &model, int role)
{
    QVariantList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row, 0), role));
    return values;
}

// The names of an object's own signals in the order they came; with
// `inherited`, those of its bases past QObject's too.
class SignalOrder : public QObject
{
    Q_OBJECT

public:
    explicit SignalOrder(QObject *object, bool inherited = false)
    {
        const QMetaObject *meta = object->metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        const int first = inherited ? QObject::staticMetaObject.methodCount() : meta->methodOffset();
        for (int i = first; i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                QObject::connect(object, meta->method(i), this, slot);
    }

    QStringList names;

private slots:
    void record() { names.append(QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name())); }
};

} // namespace CoreTest
