#pragma once

// The readers of a manifest document and its sections. Each takes the JSON
// value and its value path, reads its members in a fixed order and throws a
// ManifestLoadingError subclass at the first failure.

#include "devices/manifest/Manifest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>
#include <utility>

namespace DeviceManifest {

// The whole document; also checks what the device layer relies on.
[[nodiscard]] Manifest parseManifest(const QByteArray &bytes);
[[nodiscard]] UsbId parseManifestId(const QJsonObject &root, const QStringList &path);
// Throws InconsistentManifest when a manifest breaks an invariant that a
// consumer asserts on later.
void checkManifest(const Manifest &manifest);

// Enumeration, and the USB id objects other sections use.
[[nodiscard]] FeatureConfig<FeatureId::Enumeration> parseEnumeration(const QJsonValue &value, const QStringList &path);
[[nodiscard]] UsbId parseUsbId(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QList<UsbId> parseUsbIds(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QList<UsbId> parseOptionalUsbIds(const QJsonValue &value, const QStringList &path);

[[nodiscard]] FeatureConfig<FeatureId::Hid> parseHid(const QJsonValue &value, const QStringList &path);
[[nodiscard]] FeatureConfig<FeatureId::Hub> parseHub(const QJsonValue &value, const QStringList &path);
[[nodiscard]] std::optional<int> parseOptionalDuration(const QJsonValue &value, const QStringList &path);

[[nodiscard]] FeatureConfig<FeatureId::DeviceInfo> parseDeviceInfo(const QJsonValue &value, const QStringList &path);

[[nodiscard]] FeatureConfig<FeatureId::DeviceLayout> parseDeviceLayout(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QHash<DeviceProtocol::DeviceLayout::GeometryPurpose, LayoutGeometry>
parseLayoutGeometries(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QHash<DeviceProtocol::DeviceLayout::GeometryPurpose, ModuleGeometry>
parseModuleGeometries(const QJsonValue &value, const QStringList &path);
[[nodiscard]] LayoutGeometry parseLayoutGeometry(const QJsonValue &value, const QStringList &path);
[[nodiscard]] ModuleGeometry parseModuleGeometry(const QJsonValue &value, const QStringList &path);
[[nodiscard]] std::pair<DeviceKey::Id, KeyGeometry> parseKeyGeometry(const QJsonValue &value, const QStringList &path);
[[nodiscard]] std::pair<DeviceKey::Id, LedMask> parseLedMask(const QJsonValue &value, const QStringList &path);
[[nodiscard]] LedMask parseMask(const QJsonValue &value, const QStringList &path);
[[nodiscard]] ModuleOffsets parseModuleOffsets(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QPoint parsePoint(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QRectF parseRect(const QJsonValue &value, const QStringList &path);

[[nodiscard]] GeometryItem parseGeometryItem(const QJsonValue &value, const QStringList &path);
[[nodiscard]] RectItem parseRectItem(const QJsonValue &value, const QStringList &path);
[[nodiscard]] CircleItem parseCircleItem(const QJsonValue &value, const QStringList &path);
[[nodiscard]] EllipseItem parseEllipseItem(const QJsonValue &value, const QStringList &path);
[[nodiscard]] LineItem parseLineItem(const QJsonValue &value, const QStringList &path);
[[nodiscard]] PolygonItem parsePolygonItem(const QJsonValue &value, const QStringList &path);
[[nodiscard]] PolylineItem parsePolylineItem(const QJsonValue &value, const QStringList &path);
[[nodiscard]] PathItem parsePathItem(const QJsonValue &value, const QStringList &path);
// A point of a polygon or polyline: {"x": number, "y": number}.
[[nodiscard]] QPointF parsePointF(const QJsonValue &value, const QStringList &path);

[[nodiscard]] FeatureConfig<FeatureId::KeyBinding> parseKeyBinding(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QList<DeviceProtocol::Bindings::BindingLayer> parseBindingLayers(const QJsonValue &value,
                                                                               const QStringList &path);
[[nodiscard]] DeviceProtocol::Bindings::BindingLayer parseBindingLayer(const QJsonValue &value, const QStringList &path);
// Paths inside the file start afresh with "{fileName}".
[[nodiscard]] KeyIndexMapping parseKeyIndexMapping(const QString &fileName);
[[nodiscard]] QHash<DeviceKey::Id, int> parseKeyIndexes(const QJsonValue &value, const QStringList &path);
[[nodiscard]] QHash<DeviceProtocol::DeviceLayout::PhysicalLayout, QHash<DeviceKey::Id, int>>
parseLayoutDiff(const QJsonValue &value, const QStringList &path);

[[nodiscard]] FeatureConfig<FeatureId::OnDeviceLightings> parseOnDeviceLightings(const QJsonValue &value,
                                                                                 const QStringList &path);
[[nodiscard]] OnDeviceLightings::FrameParameters parseFrameParameters(const QJsonValue &value, const QStringList &path);

[[nodiscard]] FeatureConfig<FeatureId::Macros> parseMacros(const QJsonValue &value, const QStringList &path);
[[nodiscard]] FeatureConfig<FeatureId::FwUpdate> parseFwUpdate(const QJsonValue &value, const QStringList &path);
[[nodiscard]] FeatureConfig<FeatureId::PollingRate> parsePollingRate(const QJsonValue &value, const QStringList &path);

// Sections without content: any present value enables the feature.
[[nodiscard]] FeatureConfig<FeatureId::FactoryReset> parseFactoryReset(const QJsonValue &value, const QStringList &path);
[[nodiscard]] FeatureConfig<FeatureId::Keyboard> parseKeyboard(const QJsonValue &value, const QStringList &path);
[[nodiscard]] FeatureConfig<FeatureId::Mouse> parseMouse(const QJsonValue &value, const QStringList &path);
[[nodiscard]] FeatureConfig<FeatureId::Battery> parseBattery(const QJsonValue &value, const QStringList &path);

} // namespace DeviceManifest
