#pragma once


#include <QObject>

#include <memory>

namespace Ui::Macros {
class MacroListModel;
}
namespace Ui::Profiles {
class ProfilesListModel;
}

namespace Ui::KeyBinding {

// Makes the function models of the key-binding screen from the macro and profile lists. Until its screen is built
// it keeps what the core model gives it.
class FunctionModelsFactory : public QObject
{
    Q_OBJECT

public:
    FunctionModelsFactory(const std::shared_ptr<Ui::Macros::MacroListModel> &macroListModel, const std::shared_ptr<Ui::Profiles::ProfilesListModel> &profilesListModel, QObject *parent = nullptr);
    ~FunctionModelsFactory() override;

private:
    std::weak_ptr<Ui::Macros::MacroListModel> m_macroListModel;
    std::weak_ptr<Ui::Profiles::ProfilesListModel> m_profilesListModel;
};

} // namespace Ui::KeyBinding
