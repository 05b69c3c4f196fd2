#include "ui/keybinding/MacroFunctionModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/macros/MacroListModel.h"

NV_STATIC_LOGGING_CATEGORY(lcMacroFunc, "ui.key_binding.macro_func_model")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;

struct MacroFunctionModel::Impl
{
    std::weak_ptr<Ui::Macros::MacroListModel> macros;
    QUuid macroId;
    int macroIndex = -1;
};

MacroFunctionModel::MacroFunctionModel(const std::shared_ptr<Ui::Macros::MacroListModel> &macrosModel,
                                       QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(macrosModel, QString());
    impl().macros = macrosModel;
    const auto *list = macrosModel.get();
    connect(list, &QAbstractItemModel::rowsInserted, this, &MacroFunctionModel::updateMacroIndex);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &MacroFunctionModel::updateMacroIndex);
    connect(list, &QAbstractItemModel::rowsMoved, this, &MacroFunctionModel::updateMacroIndex);
    connect(list, &QAbstractItemModel::modelReset, this, &MacroFunctionModel::updateMacroIndex);
}

MacroFunctionModel::~MacroFunctionModel() = default;

QAbstractListModel *MacroFunctionModel::macroListModel() const
{
    const auto model = impl().macros.lock();
    NV_ASSERT(model, QString());
    return model.get();
}

QUuid MacroFunctionModel::macroId() const
{
    return impl().macroId;
}

void MacroFunctionModel::setMacroId(const QUuid &id)
{
    if (applyMacroId(id))
        emit changed();
}

int MacroFunctionModel::macroIndex() const
{
    return impl().macroIndex;
}

void MacroFunctionModel::retranslate() {}

QUrl MacroFunctionModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/MacroFunctionView.qml"));
}

AbstractFunctionModel::Function MacroFunctionModel::function() const
{
    return BindingFunction::Macros;
}

Binding MacroFunctionModel::binding() const
{
    return {MacroBinding{impl().macroId}};
}

void MacroFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<MacroBinding>(&binding.impl);
    NV_ASSERT(maybeProps, QString());
    applyMacroId(maybeProps->macroId);
}

void MacroFunctionModel::updateMacroIndex()
{
    const auto model = impl().macros.lock();
    NV_ASSERT(model, QString());
    const int row = model->macroIndex(impl().macroId);
    if (row == impl().macroIndex)
        return;
    impl().macroIndex = row;
    emit macroIndexChanged();
}

bool MacroFunctionModel::applyMacroId(const QUuid &id)
{
    if (id == impl().macroId)
        return false;
    impl().macroId = id;
    emit macroIdChanged();
    updateMacroIndex();
    return true;
}

} // namespace Ui::KeyBinding
