#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/Bindings.h"
#include "devices/types/DeviceLayout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

namespace DeviceProtocol {

namespace DeviceLayout {

// One purpose of the main device, with its pictures as URLs and the visual
// layout already applied.
struct LayoutGeometry
{
    QHash<ViewType, QUrl> images;
    QHash<ViewType, QUrl> deviceViewIcons;
    QHash<DeviceKey::Id, DeviceManifest::KeyGeometry> keys;
    QHash<DeviceKey::Id, DeviceManifest::LedMask> ledMasks;
};

// One purpose of a module; pictures by side, then language code.
struct ModuleGeometry
{
    QHash<ModulePosition, QHash<QString, QUrl>> images;
    QHash<ModulePosition, DeviceManifest::ModuleOffsets> positions;
    QHash<ModulePosition, QList<DeviceKey::Id>> disabledKeys;
    QHash<DeviceKey::Id, DeviceManifest::KeyGeometry> keys;
    QHash<DeviceKey::Id, DeviceManifest::LedMask> ledMasks;
};

} // namespace DeviceLayout

// What a device looks like: its physical and visual layout and, per purpose,
// the pictures and shapes of the device and of each attachable module.
//
// Where the device reports a layout the manifest lacks, the fallback is the
// manifest's lowest enumerator, so a device shows the same picture on every
// start.
class IDeviceLayout : public IFeature
{
    Q_OBJECT

public:
    // The manifest must have a device-layout section (std::bad_optional_access otherwise).
    explicit IDeviceLayout(const IProtocolPtr &protocol);
    ~IDeviceLayout() override;

    DeviceManifest::FeatureId id() const override;
    QString name() const override;

    virtual bool supportsVisualLayoutSwitching() const = 0;
    // Writes the device; the resolved pictures stay until the next init.
    virtual void setVisualLayout(DeviceLayout::VisualLayout layout) = 0;

    // Matches the reported layouts against the manifest and resolves every
    // geometry; each Unspecified when the device reported none.
    void setLayouts(DeviceLayout::PhysicalLayout physical, DeviceLayout::VisualLayout visual);
    // Unspecified until resolved.
    DeviceLayout::PhysicalLayout physicalLayout() const;
    DeviceLayout::VisualLayout visualLayout() const;
    // The geometry for the purpose, else for Default, else an empty record.
    DeviceLayout::LayoutGeometry geometry(DeviceLayout::GeometryPurpose purpose) const;
    DeviceLayout::ModuleGeometry moduleGeometry(DeviceLayout::ModuleId module,
                                                DeviceLayout::GeometryPurpose purpose) const;

signals:
    void keyPressed(DeviceKey::Id key, DeviceProtocol::Bindings::BindingLayer layer);
    void keyReleased(DeviceKey::Id key, DeviceProtocol::Bindings::BindingLayer layer);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// What the legends on the device's keys follow, by which the screens name its
// keys: Unspecified without a protocol or a layout feature.
[[nodiscard]] DeviceLayout::VisualLayout visualLayoutOf(const IProtocolPtr &protocol);
// Where its keys are: Unspecified without a protocol or a layout feature.
[[nodiscard]] DeviceLayout::PhysicalLayout physicalLayoutOf(const IProtocolPtr &protocol);

} // namespace DeviceProtocol
