#include "ui/keybinding/FunctionModelsFactory.h"

namespace Ui::KeyBinding {

FunctionModelsFactory::FunctionModelsFactory(const std::shared_ptr<Ui::Macros::MacroListModel> &macroListModel, const std::shared_ptr<Ui::Profiles::ProfilesListModel> &profilesListModel, QObject *parent)
    : QObject(parent)
    , m_macroListModel(macroListModel)
    , m_profilesListModel(profilesListModel)
{
}

FunctionModelsFactory::~FunctionModelsFactory() = default;
} // namespace Ui::KeyBinding
