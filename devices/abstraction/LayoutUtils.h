#pragma once

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/types/MediaDockModule.h"
#include "devices/types/NumpadModule.h"
#include "rendering/svg/SvgGeometry.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QUrl>

#include <optional>
#include <variant>

namespace DeviceProtocol {

// The outline of a key, or the mask image of an LED position.
struct KeyShape
{
    std::variant<Ui::SvgUtils::SvgGeometry, DeviceManifest::LedMask> shape;
    // Added to the picture position to get the position on the device:
    // (0, 0) on the main device, the module's physical minus mimic offset on a module.
    QPoint physicalOffset;
};

// The picture of a device for one purpose and view, with its modules.
struct DeviceLayoutView
{
    struct Image
    {
        QUrl source;
        QPoint topLeft;
    };

    QList<Image> images; // the main image first, then the attached modules'
    QHash<DeviceLayout::ViewType, QUrl> viewTypeIcons;
    QHash<DeviceKey::Id, DeviceLayout::ViewType> keyViews; // main device keys only
    QHash<DeviceKey::Id, KeyShape> keys;                   // main device and modules
    QRect boundingRect;                                    // top-left at (0, 0)
};

namespace LayoutUtils {

using AttachedModules = QHash<DeviceLayout::ModuleId, DeviceLayout::ModulePosition>;

// The picture of the device, computed once per device, purpose, view and set
// of attached modules for the process; `force` computes it afresh (the
// interface language is not part of the key). Modules are placed in
// ascending module order, so the result does not depend on hash order.
[[nodiscard]] DeviceLayoutView buildLayout(const Global::DeviceId &deviceId, const IProtocolPtr &protocol,
                                           int purpose, int view, bool force);

// The modules attached now, with their sides. A media-wheel utility listed by
// the manifest always counts as attached on the left.
[[nodiscard]] AttachedModules attachedModules(const IProtocolPtr &protocol);

[[nodiscard]] std::optional<DeviceLayout::ModulePosition> toModulePosition(MediaDockModule::Position position);
[[nodiscard]] std::optional<DeviceLayout::ModulePosition> toModulePosition(NumpadModule::Position position);

// (0, 0) and the image's size; read once per URL for the process. A qrc URL
// is read from its resource path, a file URL from its local file, anything
// else (a resource path such as ":/manifests/...") as written.
[[nodiscard]] QRect imageRect(const QUrl &url);

// The URL for `view`, else for Default, else empty.
[[nodiscard]] QUrl imageForView(const QHash<DeviceLayout::ViewType, QUrl> &images, DeviceLayout::ViewType view);

// A manifest shape as a drawing item.
[[nodiscard]] Ui::SvgUtils::SvgGeometry toSvgGeometry(const DeviceManifest::GeometryItem &item);

} // namespace LayoutUtils

} // namespace DeviceProtocol
