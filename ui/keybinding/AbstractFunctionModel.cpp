#include "ui/keybinding/AbstractFunctionModel.h"

namespace Ui::KeyBinding {

AbstractFunctionModel::AbstractFunctionModel(QObject *parent)
    : ITranslatable(parent)
{
}

AbstractFunctionModel::~AbstractFunctionModel() = default;

bool AbstractFunctionModel::isEmpty() const
{
    return false;
}

} // namespace Ui::KeyBinding
