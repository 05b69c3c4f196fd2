#include "ui/keybinding/KeyBindingFunctionsListModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/AssetsProvider.h"
#include "keys/names/NamesProvider.h"
#include "ui/keybinding/KeyBindingUtils.h"

NV_STATIC_LOGGING_CATEGORY(lcFunctionsList, "ui.key_binding.func_list_model")

namespace Ui::KeyBinding {

struct KeyBindingFunctionsListModel::Impl
{
    QList<BindingFunctionEnum> functions;
};

KeyBindingFunctionsListModel::KeyBindingFunctionsListModel(QObject *parent)
    : ITranslatable(parent)
    , m_impl(std::make_unique<Impl>())
{
}

KeyBindingFunctionsListModel::~KeyBindingFunctionsListModel() = default;

void KeyBindingFunctionsListModel::setFunctions(const QList<BindingFunctionEnum> &functions)
{
    if (functions == impl().functions)
        return;
    beginResetModel();
    impl().functions = functions;
    endResetModel();
}

QList<BindingFunctionEnum> KeyBindingFunctionsListModel::functions() const
{
    return impl().functions;
}

int KeyBindingFunctionsListModel::rowCount(const QModelIndex &) const
{
    return int(impl().functions.size());
}

QVariant KeyBindingFunctionsListModel::data(const QModelIndex &index, int role) const
{
    // Views and testers ask for any index and role.
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    const BindingFunctionEnum function = impl().functions.at(row);
    switch (role) {
    case NameRole:
        return ::Profiles::KeyBindings::NamesProvider::bindingFunctionName(toDeviceFunction(function));
    case IconSourceRole:
        return ::Profiles::KeyBindings::AssetsProvider::bindingFunctionIcon(toDeviceFunction(function));
    case CodeRole:
        return QVariant::fromValue(function);
    default:
        return {};
    }
}

QHash<int, QByteArray> KeyBindingFunctionsListModel::roleNames() const
{
    return {{NameRole, "nameRole"}, {IconSourceRole, "iconSourceRole"}, {CodeRole, "codeRole"}};
}

void KeyBindingFunctionsListModel::retranslate()
{
    // An empty list has no rows to announce.
    if (impl().functions.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {NameRole});
}

} // namespace Ui::KeyBinding
