#pragma once

// What the firmware-management tests share: fake devices with a firmware
// update feature plugged through the real protocol collection and devices
// list, the HTTPS test server as the firmware server, and index documents
// built from the files they offer.

#include "common/FutureOutcome.h"
#include "common/HttpsTestServer.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/abstraction/common/Fakes.h"
#include "devices/list/DeviceEnumerators.h"
#include "foundation/Download.h"
#include "foundation/Settings.h"
#include "services/firmware/FwPackageInfo.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <optional>

namespace FirmwareTest {

using McuType = FwUpdateUtils::McuTypeNs::McuType;
using DeviceProtocol::ProductFwVersions;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;

inline QByteArray integrityOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toBase64();
}

// One file of an index.
struct File
{
    McuType mcu = McuType::Main;
    QString version;
    QString source;
    QByteArray integrity;
};

inline File file(McuType mcu, const QString &version, const QString &source, const QByteArray &content)
{
    return File {mcu, version, source, integrityOf(content)};
}

// An index: the fallback package, then the packages from a minimum version on.
inline QByteArray index(const QList<File> &fallback, const QList<std::pair<QString, QList<File>>> &fromVersions = {})
{
    const auto files = [](const QList<File> &list) {
        QJsonArray array;
        for (const File &f : list) {
            const char *names[] = {"Main", "MediaModule", "NumpadModule"};
            array.append(QJsonObject {{"mcu", names[int(f.mcu)]},
                                      {"version", f.version},
                                      {"releaseDate", "2026-03-01T10:00:00.000Z"},
                                      {"integrity", QString::fromLatin1(f.integrity)},
                                      {"source", f.source},
                                      {"releaseNotes", "Faster."}});
        }
        return array;
    };
    QJsonArray v2;
    for (const auto &[minimum, list] : fromVersions)
        v2.append(QJsonObject {{"minimumAppVersion", minimum}, {"firmwares", files(list)}});
    QJsonObject root {{"devices", QJsonArray {QJsonObject {{"firmwares", files(fallback)}}}}};
    if (!v2.isEmpty())
        root.insert("devices_v2", v2);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

inline QByteArray notes(const QString &version)
{
    return QJsonDocument(QJsonObject {{"deviceName", "Kestrel"},
                                      {"version", version},
                                      {"notes", QJsonArray {QJsonObject {{"noteType", "New"},
                                                                         {"content", QJsonObject {{"en", QJsonArray {"Faster."}}}}}}}})
        .toJson(QJsonDocument::Compact);
}

// The firmware server at "<server>/fw"; every product's files go below it.
struct Server
{
    Server()
    {
        CommonUtils::writeSetting("FwUpdate/serverUrl", https.url(QStringLiteral("/fw")).toString());
    }
    ~Server() { CommonUtils::writeSetting("FwUpdate/serverUrl", QVariant()); }

    static QByteArray path(const QString &product, const QString &fileName)
    {
        return "/fw/" + QUrl::toPercentEncoding(product) + '/' + QUrl::toPercentEncoding(fileName);
    }
    void offer(const QString &product, const QByteArray &indexBytes, std::optional<QByteArray> notesBytes = {})
    {
        https.route(path(product, "index.json"), HttpsTestServer::ok(indexBytes));
        if (notesBytes)
            https.route(path(product, "patch-notes.json"), HttpsTestServer::ok(*notesBytes));
    }
    void serve(const QString &product, const QString &fileName, const HttpsTestServer::Route &route)
    {
        https.route(path(product, fileName), route);
    }
    int count(const QString &product, const QString &fileName) const
    {
        return https.count(QString::fromLatin1(path(product, fileName)));
    }

    HttpsTestServer https;
};

inline DeviceManifest::Manifest manifest(const QString &model, DeviceType type = DeviceType::Keyboard)
{
    DeviceManifest::Manifest result = Fakes::manifest(model, type);
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::Enumeration> enumeration;
    enumeration.flags = DeviceManifest::Enumeration::Flag::SimpleDevice;
    result.setConfig<DeviceManifest::FeatureId::Enumeration>(enumeration);
    return result;
}

inline ProductFwVersions versions(const QString &product, QHash<McuType, QVersionNumber> mcus,
                                  DeviceType type = DeviceType::Keyboard)
{
    return ProductFwVersions {product, type, std::move(mcus)};
}

// Fake devices through the real collection, device enumerators and list.
struct Devices
{
    Devices()
        : collection(std::make_shared<DeviceProtocol::ProtocolCollection>())
        , enumerators(collection)
    {
        collection->addEnumerator(&source);
    }
    ~Devices() { source.cleanup(); }

    struct Device
    {
        std::shared_ptr<Fakes::FakeProtocol> protocol;
        std::shared_ptr<Fakes::FakeFwUpdate> fwUpdate; // null without the feature
    };

    // A device of `model` whose firmware-update feature reports `products`;
    // none given: no such feature.
    Device make(const QString &model, std::optional<QList<ProductFwVersions>> products,
                DeviceType type = DeviceType::Keyboard)
    {
        Device device;
        device.protocol = std::make_shared<Fakes::FakeProtocol>(manifest(model, type));
        device.protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(device.protocol));
        device.protocol->setStatus(DeviceProtocol::IProtocol::Status::Ok);
        if (products) {
            device.fwUpdate = std::make_shared<Fakes::FakeFwUpdate>(device.protocol);
            device.fwUpdate->report(*products, true);
            device.protocol->addFeature(device.fwUpdate);
        }
        return device;
    }
    // Added and initialised; returns its controller.
    DeviceControllerPtr plug(const Device &device)
    {
        source.add(device.protocol);
        source.initialize(device.protocol);
        return list().device(device.protocol->id());
    }
    void unplug(const Device &device) { source.remove(device.protocol); }

    DevicesList &list() { return enumerators.list; }

    std::shared_ptr<DeviceProtocol::ProtocolCollection> collection;
    Fakes::FakeEnumerator source;
    DeviceEnumerators enumerators;
};

using TestSupport::finishes;
using TestSupport::outcome;

} // namespace FirmwareTest
