#include "ui/keybinding/OsCommandFunctionModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/AssetsProvider.h"
#include "keys/names/NamesProvider.h"
#include "ui/keybinding/ActionGrid.h"
#include "ui/qmlutils/ComboBoxModel.h"

NV_STATIC_LOGGING_CATEGORY(lcOsCmdFunc, "ui.key_binding.os_cmd_func_model")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;
using ::Profiles::KeyBindings::AssetsProvider;
using ::Profiles::KeyBindings::NamesProvider;

struct OsCommandFunctionModel::Impl
{
    QList<WindowsShortcutAction> actions;
    ComboBoxModel actionsModel;
    WindowsShortcutAction action = WindowsShortcutAction::None;
};

OsCommandFunctionModel::OsCommandFunctionModel(const QList<WindowsShortcutAction> &actions, QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().actions = actions;
    fillActionsModel();
}

OsCommandFunctionModel::~OsCommandFunctionModel() = default;

QAbstractListModel *OsCommandFunctionModel::actionsModel() const
{
    return &m_impl->actionsModel;
}

void OsCommandFunctionModel::retranslate()
{
    fillActionsModel();
}

QUrl OsCommandFunctionModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/OsCommandsFunctionView.qml"));
}

AbstractFunctionModel::Function OsCommandFunctionModel::function() const
{
    return BindingFunction::WindowsShortcuts;
}

Binding OsCommandFunctionModel::binding() const
{
    return {WindowsShortcutBinding{impl().action}};
}

void OsCommandFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<WindowsShortcutBinding>(&binding.impl);
    NV_ASSERT(maybeProps, QString());
    if (maybeProps->action == impl().action)
        return;
    impl().action = maybeProps->action;
    impl().actionsModel.setCurrentValue(int(impl().action));
}

void OsCommandFunctionModel::onActionIndexChanged(int index)
{
    if (index < 0)
        return;
    const auto action = WindowsShortcutAction(impl().actionsModel.currentValue());
    if (action == impl().action)
        return;
    impl().action = action;
    emit changed();
}

void OsCommandFunctionModel::fillActionsModel()
{
    Impl &d = impl();
    QList<ComboBoxModel::Data> entries;
    for (const WindowsShortcutAction action : d.actions)
        entries.append({int32_t(action), NamesProvider::windowsShortcutActionName(action), std::nullopt,
                        AssetsProvider::windowsShortcutActionIcon(action), false});
    refillGrid(d.actionsModel, entries, int(d.action), this, &OsCommandFunctionModel::onActionIndexChanged);
}

} // namespace Ui::KeyBinding
