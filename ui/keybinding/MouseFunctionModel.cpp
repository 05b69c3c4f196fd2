#include "ui/keybinding/MouseFunctionModel.h"

#include "foundation/Logging.h"
#include "keys/names/AssetsProvider.h"
#include "keys/names/NamesProvider.h"
#include "ui/keybinding/ActionGrid.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QMetaEnum>

NV_STATIC_LOGGING_CATEGORY(lcMouseFunc, "ui.key_binding.mouse_func_model")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;
using ::Profiles::KeyBindings::AssetsProvider;
using ::Profiles::KeyBindings::NamesProvider;
using Option = MouseButtonParamsListModel::OptionType;

namespace {

constexpr int minRate = 1;
constexpr int maxRate = 50;

const QList<MouseActionEnum> &availableActions()
{
    static const QList<MouseActionEnum> actions{
        MouseAction::LeftBtn,  MouseAction::RightBtn,   MouseAction::MiddleBtn,  MouseAction::Forward,
        MouseAction::Backward, MouseAction::ScrollUp,   MouseAction::ScrollDown, MouseAction::ScrollLeft,
        MouseAction::ScrollRight};
    return actions;
}

bool isMouseButtonAction(MouseActionEnum action)
{
    return action >= MouseAction::LeftBtn && action <= MouseAction::Backward;
}

// Button actions keep their numbers; scroll directions start at ScrollUp.
MouseActionEnum fromButton(MouseButtonAction action)
{
    const int value = int(action);
    return value >= 1 && value <= 5 ? MouseActionEnum(value) : MouseAction::None;
}

MouseActionEnum fromScroll(MouseScrollAction action)
{
    const int value = int(action);
    return value >= 1 && value <= 4 ? MouseActionEnum(MouseAction::ScrollUp + value - 1) : MouseAction::None;
}

ComboBoxModel::Data presentation(MouseActionEnum action)
{
    if (isMouseButtonAction(action)) {
        const auto button = MouseButtonAction(int(action));
        return {action, NamesProvider::mouseButtonActionName(button), std::nullopt,
                AssetsProvider::mouseButtonActionIcon(button), false};
    }
    const auto scroll = MouseScrollAction(int(action) - MouseAction::ScrollUp + 1);
    return {action, NamesProvider::mouseScrollActionName(scroll), std::nullopt,
            AssetsProvider::mouseScrollActionIcon(scroll), false};
}

Option optionTypeFromBinding(const MouseButtonBinding &binding)
{
    if (binding.holdWhilePressed)
        return Option::OptionTypeWhilePressed;
    if (binding.autoFire != 0)
        return Option::OptionTypeAutoFire;
    if (binding.doubleClick)
        return Option::OptionTypeDoubleClick;
    return Option::OptionTypeSingleClick;
}

} // namespace

struct MouseButtonParamsListModel::Impl
{
    QMetaEnum options = QMetaEnum::fromType<OptionType>();
    bool isAutoFire = false;
    int autoFireRate = minRate;
    int currentIndex = 0;
};

MouseButtonParamsListModel::MouseButtonParamsListModel()
    : m_impl(std::make_unique<Impl>())
{
    updateIsAutoFire();
    connect(this, &MouseButtonParamsListModel::currentIndexChanged, this, &MouseButtonParamsListModel::updateIsAutoFire);
}

MouseButtonParamsListModel::~MouseButtonParamsListModel() = default;

int MouseButtonParamsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : impl().options.keyCount();
}

QVariant MouseButtonParamsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const auto option = OptionType(impl().options.value(index.row()));
    switch (role) {
    case OptionTypeRole:
        return int(option);
    case OptionNameRole:
        switch (option) {
        case OptionTypeSingleClick:
            return tr("Single Click");
        case OptionTypeDoubleClick:
            return tr("Double Click");
        case OptionTypeWhilePressed:
            return tr("While Pressed");
        case OptionTypeAutoFire:
            return tr("Auto-fire");
        }
        return {};
    case OptionHintRole:
        switch (option) {
        case OptionTypeSingleClick:
            return tr("Press the button once to perform a single press-and-release action");
        case OptionTypeDoubleClick:
            return tr("Press the button once to simulate a double-click action");
        case OptionTypeWhilePressed:
            return tr("Hold the button to keep it pressed and release it to stop the action");
        case OptionTypeAutoFire:
            return tr("Click and hold button for auto-fire (configure clicks per second %1-%2/sec)")
                .arg(minRate)
                .arg(maxRate);
        }
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> MouseButtonParamsListModel::roleNames() const
{
    return {{OptionTypeRole, "optionType"}, {OptionNameRole, "optionName"}, {OptionHintRole, "optionHint"}};
}

void MouseButtonParamsListModel::retranslate()
{
    emit dataChanged(index(0), index(rowCount() - 1), {OptionNameRole, OptionHintRole});
}

int MouseButtonParamsListModel::minAutoFireRate() const
{
    return minRate;
}

int MouseButtonParamsListModel::maxAutoFireRate() const
{
    return maxRate;
}

bool MouseButtonParamsListModel::isAutoFire() const
{
    return impl().isAutoFire;
}

int MouseButtonParamsListModel::autoFireRate() const
{
    return impl().autoFireRate;
}

void MouseButtonParamsListModel::setAutoFireRate(int rate)
{
    rate = std::clamp(rate, minRate, maxRate);
    if (rate == impl().autoFireRate)
        return;
    impl().autoFireRate = rate;
    emit autoFireRateChanged();
}

int MouseButtonParamsListModel::currentIndex() const
{
    return impl().currentIndex;
}

void MouseButtonParamsListModel::setCurrentIndex(int index)
{
    if (index == impl().currentIndex)
        return;
    // Written from QML: a row that is no option changes nothing.
    if (index < 0 || index >= rowCount()) {
        qCWarning(lcMouseFunc) << "Ignored click option" << index;
        return;
    }
    impl().currentIndex = index;
    emit currentIndexChanged();
}

MouseButtonParamsListModel::OptionType MouseButtonParamsListModel::currentOption() const
{
    return OptionType(impl().options.value(impl().currentIndex));
}

void MouseButtonParamsListModel::setCurrentOption(OptionType option)
{
    for (int r = 0; r < rowCount(); ++r) {
        if (impl().options.value(r) == option) {
            setCurrentIndex(r);
            return;
        }
    }
}

void MouseButtonParamsListModel::updateIsAutoFire()
{
    const bool autoFire = currentOption() == OptionTypeAutoFire;
    if (autoFire == impl().isAutoFire)
        return;
    impl().isAutoFire = autoFire;
    emit isAutoFireChanged();
}

struct MouseFunctionModel::Impl
{
    ComboBoxModel actionsModel;
    MouseButtonParamsListModel buttonParamsModel;
    MouseActionEnum action = MouseAction::None;
    Option optionType = Option::OptionTypeSingleClick;
    int autoFireRate = 0;
    bool buttonParamsVisible = false;
};

MouseFunctionModel::MouseFunctionModel(QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    fillActionsModel();
    connect(&impl().buttonParamsModel, &MouseButtonParamsListModel::currentIndexChanged, this,
            &MouseFunctionModel::onMouseButtonParamsModelChanged);
    connect(&impl().buttonParamsModel, &MouseButtonParamsListModel::autoFireRateChanged, this,
            &MouseFunctionModel::onMouseButtonParamsModelChanged);
}

MouseFunctionModel::~MouseFunctionModel() = default;

QAbstractListModel *MouseFunctionModel::actionsModel() const
{
    return &m_impl->actionsModel;
}

MouseButtonParamsListModel *MouseFunctionModel::buttonParamsModel() const
{
    return &m_impl->buttonParamsModel;
}

bool MouseFunctionModel::buttonParamsVisible() const
{
    return impl().buttonParamsVisible;
}

void MouseFunctionModel::retranslate()
{
    fillActionsModel();
}

QUrl MouseFunctionModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/MouseFunctionView.qml"));
}

AbstractFunctionModel::Function MouseFunctionModel::function() const
{
    return BindingFunction::Mouse;
}

Binding MouseFunctionModel::binding() const
{
    const Impl &d = impl();
    if (d.action == MouseAction::None)
        return {MouseButtonBinding{}};
    if (isMouseButtonAction(d.action)) {
        MouseButtonBinding button;
        button.action = MouseButtonAction(int(d.action));
        button.holdWhilePressed = d.optionType == Option::OptionTypeWhilePressed;
        button.doubleClick = d.optionType == Option::OptionTypeDoubleClick;
        button.autoFire = d.optionType == Option::OptionTypeAutoFire ? quint8(d.autoFireRate) : quint8(0);
        return {button};
    }
    return {MouseScrollBinding{MouseScrollAction(int(d.action) - MouseAction::ScrollUp + 1)}};
}

void MouseFunctionModel::setBinding(const Binding &binding)
{
    MouseActionEnum action = MouseAction::None;
    Option option = Option::OptionTypeSingleClick;
    int rate = 0;
    if (const auto *button = std::get_if<MouseButtonBinding>(&binding.impl)) {
        action = fromButton(button->action);
        option = optionTypeFromBinding(*button);
        rate = button->autoFire;
    } else if (const auto *scroll = std::get_if<MouseScrollBinding>(&binding.impl)) {
        action = fromScroll(scroll->action);
    }
    Impl &d = impl();
    if (action != d.action) {
        d.action = action;
        d.actionsModel.setCurrentValue(action);
    }
    d.buttonParamsModel.setCurrentOption(option);
    d.buttonParamsModel.setAutoFireRate(rate);
    updateButtonParamsVisible();
}

void MouseFunctionModel::onActionIndexChanged(int index)
{
    if (index < 0)
        return;
    const auto action = MouseActionEnum(impl().actionsModel.currentValue());
    if (action == impl().action)
        return;
    impl().action = action;
    updateButtonParamsVisible();
    emit changed();
}

void MouseFunctionModel::onMouseButtonParamsModelChanged()
{
    impl().optionType = impl().buttonParamsModel.currentOption();
    impl().autoFireRate = impl().buttonParamsModel.autoFireRate();
    emit changed();
}

void MouseFunctionModel::fillActionsModel()
{
    Impl &d = impl();
    QList<ComboBoxModel::Data> entries;
    for (const MouseActionEnum action : availableActions())
        entries.append(presentation(action));
    refillGrid(d.actionsModel, entries, d.action, this, &MouseFunctionModel::onActionIndexChanged);
}

void MouseFunctionModel::updateButtonParamsVisible()
{
    const bool visible = isMouseButtonAction(impl().action);
    if (visible == impl().buttonParamsVisible)
        return;
    impl().buttonParamsVisible = visible;
    emit buttonParamsVisibleChanged();
}

} // namespace Ui::KeyBinding
