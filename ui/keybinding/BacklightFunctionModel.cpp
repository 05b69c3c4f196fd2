#include "ui/keybinding/BacklightFunctionModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/AssetsProvider.h"
#include "keys/names/NamesProvider.h"
#include "ui/keybinding/ActionGrid.h"
#include "ui/qmlutils/ComboBoxModel.h"

NV_STATIC_LOGGING_CATEGORY(lcBacklightFunc, "ui.key_binding.backlight_func_model")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;
using ::Profiles::KeyBindings::AssetsProvider;
using ::Profiles::KeyBindings::NamesProvider;

namespace {

const QList<BacklightEffect> &availableEffects()
{
    static const QList<BacklightEffect> effects{BacklightEffect::Static,    BacklightEffect::ColorWave,
                                                BacklightEffect::Tornado,   BacklightEffect::Breathing,
                                                BacklightEffect::Reactive,  BacklightEffect::Matrix};
    return effects;
}

} // namespace

struct BacklightFunctionModel::Impl
{
    QList<BacklightAction> actions;
    BacklightAction action = BacklightAction::None;
    BacklightEffect effect = BacklightEffect::None;
    bool effectsVisible = false;
    ComboBoxModel actionsModel;
    ComboBoxModel effectsModel;
};

BacklightFunctionModel::BacklightFunctionModel(const QList<BacklightAction> &actions, QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().actions = actions;
    fillActionsModel();
    fillEffectsModel();
}

BacklightFunctionModel::~BacklightFunctionModel() = default;

QAbstractListModel *BacklightFunctionModel::actionsModel() const
{
    return &m_impl->actionsModel;
}

QAbstractListModel *BacklightFunctionModel::effectsModel() const
{
    return &m_impl->effectsModel;
}

bool BacklightFunctionModel::effectsVisible() const
{
    return impl().effectsVisible;
}

void BacklightFunctionModel::retranslate()
{
    fillActionsModel();
    fillEffectsModel();
}

QUrl BacklightFunctionModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/BacklightFunctionView.qml"));
}

AbstractFunctionModel::Function BacklightFunctionModel::function() const
{
    return BindingFunction::Backlight;
}

Binding BacklightFunctionModel::binding() const
{
    return {BacklightBinding{impl().action, impl().effect}};
}

void BacklightFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<BacklightBinding>(&binding.impl);
    NV_ASSERT(maybeProps, QString());
    Impl &d = impl();
    if (maybeProps->action != d.action) {
        d.action = maybeProps->action;
        d.actionsModel.setCurrentValue(int(d.action));
    }
    if (maybeProps->effect != d.effect) {
        d.effect = maybeProps->effect;
        d.effectsModel.setCurrentValue(int(d.effect));
    }
    updateEffectsVisible();
}

void BacklightFunctionModel::onActionIndexChanged(int index)
{
    if (index < 0)
        return;
    Impl &d = impl();
    const auto action = BacklightAction(d.actionsModel.currentValue());
    if (action == d.action)
        return;
    d.action = action;
    d.effect = BacklightEffect::None;
    d.effectsModel.setCurrentIndex(-1);
    updateEffectsVisible();
    // A chosen effect waits for its choice.
    if (action != BacklightAction::SelectEffect)
        emit changed();
}

void BacklightFunctionModel::onEffectIndexChanged(int index)
{
    if (index < 0)
        return;
    const auto effect = BacklightEffect(impl().effectsModel.currentValue());
    if (effect == impl().effect)
        return;
    impl().effect = effect;
    emit changed();
}

void BacklightFunctionModel::fillActionsModel()
{
    Impl &d = impl();
    QList<ComboBoxModel::Data> entries;
    for (const BacklightAction action : d.actions)
        entries.append({int32_t(action), NamesProvider::backlightActionName(action), std::nullopt,
                        AssetsProvider::backlightActionIcon(action), false});
    refillGrid(d.actionsModel, entries, int(d.action), this, &BacklightFunctionModel::onActionIndexChanged);
}

void BacklightFunctionModel::fillEffectsModel()
{
    Impl &d = impl();
    QList<ComboBoxModel::Data> entries;
    for (const BacklightEffect effect : availableEffects())
        entries.append({int32_t(effect), NamesProvider::backlightEffectName(effect), std::nullopt,
                        AssetsProvider::backlightEffectIcon(effect), false});
    refillGrid(d.effectsModel, entries, int(d.effect), this, &BacklightFunctionModel::onEffectIndexChanged);
}

void BacklightFunctionModel::updateEffectsVisible()
{
    const bool visible = impl().action == BacklightAction::SelectEffect;
    if (visible == impl().effectsVisible)
        return;
    impl().effectsVisible = visible;
    emit effectsVisibleChanged();
}

} // namespace Ui::KeyBinding
