#include "ui/core/DeviceSubscreensModel.h"

#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/qmlenums/EnumHelpers.h"

#include <QJSEngine>

NV_STATIC_LOGGING_CATEGORY(lcDevSubscreensModel, "ui.dev_subscreens_model")

namespace Ui {

using DeviceManifest::FeatureId;

namespace {

struct Row
{
    DeviceSubscreenEnum subscreen = DeviceSubscreen::None;
    QString icon;
    bool visible = true;
};

} // namespace

struct DeviceSubscreensModel::Impl
{
    QList<Row> rows;
};

DeviceSubscreensModel::DeviceSubscreensModel(const DeviceControllerPtr &dev, QObject *parent)
    : ITranslatable(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev && dev->isInitialized(), QString());
    // QML gets it as a role value; the devices list model owns it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    NV_ASSERT(protocol, QString());
    const auto info = std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(protocol->feature(FeatureId::DeviceInfo));
    NV_ASSERT(info, QString());
    for (const auto item : info->supportedSubscreens()) {
        // The manifest's "Settings" item has no screen of its own.
        if (!hasSubscreen(item))
            continue;
        const DeviceSubscreenEnum subscreen = toDeviceSubscreen(item);
        impl().rows.append(Row{subscreen, subscreenIconSource(subscreen), true});
    }

    const auto mediaDock =
        std::dynamic_pointer_cast<DeviceProtocol::IMediaDockModule>(protocol->feature(FeatureId::MediaDock));
    if (!mediaDock)
        return;
    const bool listed = std::any_of(impl().rows.cbegin(), impl().rows.cend(),
                                    [](const Row &row) { return row.subscreen == DeviceSubscreen::MediaDock; });
    if (!listed) {
        // The manifest leaves the screen out: nothing to show or hide.
        qCWarning(lcDevSubscreensModel) << dev << "has a media dock but its manifest lists no MediaDock subscreen";
        return;
    }
    connect(mediaDock.get(), &DeviceProtocol::IMediaDockModule::isConnectedChanged, this,
            [this](bool connected) { setSubscreenVisible(DeviceSubscreen::MediaDock, connected); });
    setSubscreenVisible(DeviceSubscreen::MediaDock, mediaDock->isConnected());
}

DeviceSubscreensModel::~DeviceSubscreensModel() = default;

int DeviceSubscreensModel::rowCount(const QModelIndex &) const
{
    return int(impl().rows.size());
}

QVariant DeviceSubscreensModel::data(const QModelIndex &index, int role) const
{
    // Views and the model tester ask with no index and for Qt's own roles.
    if (!index.isValid())
        return {};
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    const Row &row = impl().rows.at(index.row());
    switch (role) {
    case SubscreenRole:
        return int(row.subscreen);
    case NameRole:
        return NamesProvider::subscreenName(row.subscreen);
    case IconSourceRole:
        return row.icon;
    case IsVisibleRole:
        return row.visible;
    }
    return {};
}

QHash<int, QByteArray> DeviceSubscreensModel::roleNames() const
{
    return {
        {SubscreenRole, "subscreen"},
        {NameRole, "name"},
        {IconSourceRole, "iconSource"},
        {IsVisibleRole, "isVisible"},
    };
}

DeviceSubscreenEnum DeviceSubscreensModel::firstVisibleSubscreen() const
{
    for (const Row &row : impl().rows)
        if (row.visible)
            return row.subscreen;
    NV_ASSERT(false, "No visible subscreen available.");
    return DeviceSubscreen::None;
}

void DeviceSubscreensModel::retranslate()
{
    if (impl().rows.isEmpty())
        return;
    emit dataChanged(index(0), index(rowCount() - 1), {NameRole});
}

void DeviceSubscreensModel::setSubscreenVisible(DeviceSubscreenEnum subscreen, bool visible)
{
    auto &d = impl().rows;
    const auto found = std::find_if(d.begin(), d.end(), [subscreen](const Row &row) { return row.subscreen == subscreen; });
    NV_ASSERT(found != d.end(), QString());
    if (found->visible == visible)
        return;
    found->visible = visible;
    const QModelIndex changed = index(int(found - d.begin()));
    emit dataChanged(changed, changed, {IsVisibleRole});
    emit isVisibleChanged(subscreen, visible);
}

} // namespace Ui
