#include "ui/dpi/DpiModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"

#include <QColor>

NV_LOGGING_CATEGORY(lcDpiModel, "ui.dpi_model")

namespace Ui::Dpi {

namespace {
// A colour per level; a sixth level and on start the table again.
const std::array<QColor, 5> levelColors{QColor(0x24, 0x61, 0xFF), QColor(0x16, 0xA1, 0x63), QColor(0xEE, 0x7F, 0x00),
                                        QColor(0x7C, 0x3E, 0xFF), QColor(0xFF, 0xFF, 0xFF)};
} // namespace

struct DpiModel::Impl
{
    Profiles::MouseDpi::DpiConfig levels;
    bool lastEnabledLevelLeft = false;
    std::weak_ptr<Profiles::ActiveProfileController> controller;
    std::weak_ptr<Profiles::MouseDpiSubproperty> subproperty;
};

DpiModel::DpiModel()
    : ITranslatable(nullptr)
    , m_impl(std::make_unique<Impl>())
{
}

DpiModel::~DpiModel() = default;

void DpiModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    const auto held = impl().controller.lock();
    if (held == controller)
        return;
    if (held)
        disconnect(held.get(), nullptr, this, nullptr);
    impl().controller = controller;
    if (controller)
        connect(controller.get(), &Profiles::ActiveProfileController::changed, this, &DpiModel::onProfileChanged);
    setSubproperty(controller ? controller->subproperty<Profiles::MouseDpiProperty>() : nullptr);
}

std::shared_ptr<::Profiles::ActiveProfileController> DpiModel::profileController() const
{
    return impl().controller.lock();
}

bool DpiModel::lastEnabledLevelLeft() const
{
    return impl().lastEnabledLevelLeft;
}

int DpiModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(impl().levels.size());
}

QVariant DpiModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    NV_ASSERT(row >= 0 && row < rowCount(), "Invalid model index.");
    const Profiles::MouseDpi::DpiLevel &level = impl().levels.at(row);
    const bool bound = !impl().subproperty.expired();
    switch (role) {
    case LevelValueRole:
        return level.value;
    case MinLevelValueRole:
        return bound ? Profiles::MouseDpiSubproperty::minDpi() : 0;
    case MaxLevelValueRole:
        return bound ? Profiles::MouseDpiSubproperty::maxDpi() : 0;
    case LevelValueStepRole:
        return bound ? Profiles::MouseDpiSubproperty::dpiStep() : 0;
    case LevelNameRole:
        return tr("Level %1").arg(row + 1);
    case LevelColorRole:
        return levelColors.at(size_t(row) % levelColors.size());
    case LevelEnabledRole:
        return level.enabled;
    case LevelSelectedRole:
        return level.selected;
    default:
        break;
    }
    // Views ask for roles of their own (a tester's display role, say).
    return {};
}

bool DpiModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const auto sub = impl().subproperty.lock();
    if (!sub) {
        // The panel may still be on screen a moment after its mouse left.
        qCWarning(lcDpiModel) << "No mouse DPI levels bound: the change is dropped.";
        return false;
    }
    const int row = index.row();
    if (row < 0 || row >= rowCount()) {
        qCWarning(lcDpiModel) << "Invalid model index:" << row;
        return false;
    }
    switch (role) {
    case LevelValueRole:
        sub->setLevelValue(row, value.toInt());
        return true;
    case LevelEnabledRole:
        sub->setLevelEnabled(row, value.toBool());
        return true;
    default:
        qCWarning(lcDpiModel) << "Role" << role << "is readonly.";
        return false;
    }
}

QHash<int, QByteArray> DpiModel::roleNames() const
{
    return {
            {LevelValueRole, "levelValue"},         {MinLevelValueRole, "minLevelValue"},
            {MaxLevelValueRole, "maxLevelValue"},   {LevelValueStepRole, "levelValueStep"},
            {LevelNameRole, "levelName"},           {LevelColorRole, "levelColor"},
            {LevelEnabledRole, "levelEnabled"},     {LevelSelectedRole, "levelSelected"},
    };
}

void DpiModel::resetToDefault()
{
    const auto sub = impl().subproperty.lock();
    if (!sub) {
        qCWarning(lcDpiModel) << "No mouse DPI levels bound: nothing to reset.";
        return;
    }
    sub->resetToDefaults();
}

void DpiModel::retranslate()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {LevelNameRole});
}

void DpiModel::onProfileChanged()
{
    const auto apc = impl().controller.lock();
    NV_ASSERT(apc, QString());
    setSubproperty(apc->subproperty<Profiles::MouseDpiProperty>());
}

void DpiModel::onDpiConfigChanged(const Profiles::MouseDpi::DpiConfig &config)
{
    if (config.size() == impl().levels.size()) {
        for (int row = 0; row < rowCount(); ++row)
            updateLevel(row, config.at(row));
    } else {
        beginResetModel();
        impl().levels = config;
        endResetModel();
    }
    updateLastEnabledLevelLeft();
}

void DpiModel::setSubproperty(const std::shared_ptr<::Profiles::MouseDpiSubproperty> &subproperty)
{
    const auto held = impl().subproperty.lock();
    if (held == subproperty)
        return;
    if (held)
        disconnect(held.get(), nullptr, this, nullptr);
    impl().subproperty = subproperty;
    if (subproperty)
        connect(subproperty.get(), &Profiles::MouseDpiSubproperty::dpiConfigChanged, this,
                &DpiModel::onDpiConfigChanged);
    onDpiConfigChanged(subproperty ? subproperty->dpiConfig() : Profiles::MouseDpi::DpiConfig());
}

void DpiModel::updateLevel(int row, const Profiles::MouseDpi::DpiLevel &level)
{
    Profiles::MouseDpi::DpiLevel &cached = impl().levels[row];
    QList<int> roles;
    if (level.value != cached.value)
        roles.append(LevelValueRole);
    if (level.enabled != cached.enabled)
        roles.append(LevelEnabledRole);
    if (level.selected != cached.selected)
        roles.append(LevelSelectedRole);
    cached = level;
    if (!roles.isEmpty())
        emit dataChanged(index(row), index(row), roles);
}

void DpiModel::updateLastEnabledLevelLeft()
{
    const auto enabled = std::count_if(impl().levels.cbegin(), impl().levels.cend(),
                                       [](const Profiles::MouseDpi::DpiLevel &level) { return level.enabled; });
    const bool left = enabled < 2;
    if (left == impl().lastEnabledLevelLeft)
        return;
    impl().lastEnabledLevelLeft = left;
    emit lastEnabledLevelLeftChanged();
}

} // namespace Ui::Dpi
