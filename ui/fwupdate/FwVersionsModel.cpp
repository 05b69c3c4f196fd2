#include "ui/fwupdate/FwVersionsModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcFwVersions, "ui.fw_upd.versions_model")

namespace Ui::FwUpdate {

using FwUpdateUtils::McuTypeNs::McuType;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;

struct FwVersionsModel::Impl
{
    QList<FwUpdateUtils::McuUpdateInfo> rows;
    bool newVersionAvailable = false;
};

FwVersionsModel::FwVersionsModel()
    : m_impl(std::make_unique<Impl>())
{
}

FwVersionsModel::~FwVersionsModel() = default;

const QVersionNumber &FwVersionsModel::invalidVersion()
{
    static const QVersionNumber mark(99, 99, 9999);
    return mark;
}

void FwVersionsModel::setMcuUpdateInfo(const QList<FwUpdateUtils::McuUpdateInfo> &infos)
{
    const bool hadSeveral = hasSeveralMcus();
    beginResetModel();
    impl().rows = infos;
    endResetModel();
    if (hasSeveralMcus() != hadSeveral)
        emit hasSeveralMcusChanged();
    const bool available = FwUpdateUtils::isNewVersionAvailable(infos);
    if (available != impl().newVersionAvailable) {
        impl().newVersionAvailable = available;
        emit newVersionAvailableChanged();
    }
    qCDebug(lcFwVersions) << infos;
    qCDebug(lcFwVersions).nospace() << "hasSeveralMcus: " << hasSeveralMcus()
                                    << "; newVersionAvailable: " << impl().newVersionAvailable;
}

bool FwVersionsModel::hasSeveralMcus() const
{
    return impl().rows.size() > 1;
}

bool FwVersionsModel::newVersionAvailable() const
{
    return impl().newVersionAvailable;
}

int FwVersionsModel::rowCount(const QModelIndex &) const
{
    return int(impl().rows.size());
}

QString FwVersionsModel::mcuName(const FwUpdateUtils::McuUpdateInfo &info) const
{
    switch (info.mcuType) {
    case McuType::Main:
        switch (info.deviceType) {
        case DeviceType::Keyboard: return tr("Keyboard");
        case DeviceType::Mouse: return tr("Mouse");
        case DeviceType::Dongle: return tr("Dongle");
        default: return QString();
        }
    case McuType::MediaModule: return tr("Media Dock");
    case McuType::NumpadModule: return tr("Numpad");
    }
    NV_ASSERT(false, QStringLiteral("Unhandled MCU type: %1").arg(int(info.mcuType)));
    return QString();
}

QVariant FwVersionsModel::data(const QModelIndex &index, int role) const
{
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), "index.row() >= 0 && index.row() < rowCount()");
    const FwUpdateUtils::McuUpdateInfo &info = impl().rows.at(index.row());
    switch (role) {
    case McuNameRole: return mcuName(info);
    case CurrentMcuFwVersionRole: return info.current.toString();
    case AvailableMcuFwVersionRole:
        return FwUpdateUtils::isNewVersionAvailable(info) ? info.available->toString() : QString();
    case McuFwVersionValidRole: return QVersionNumber::compare(info.current, invalidVersion()) < 0;
    default: return QVariant();
    }
}

void FwVersionsModel::retranslate()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {McuNameRole});
}

QHash<int, QByteArray> FwVersionsModel::roleNames() const
{
    return {{McuNameRole, "mcuNameRole"},
            {CurrentMcuFwVersionRole, "currentMcuFwVersionRole"},
            {AvailableMcuFwVersionRole, "availableMcuFwVersionRole"},
            {McuFwVersionValidRole, "mcuFwVersionValidRole"}};
}

} // namespace Ui::FwUpdate
