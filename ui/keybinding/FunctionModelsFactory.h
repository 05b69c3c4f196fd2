#pragma once

#include "devices/types/DeviceLayout.h"
#include "keys/ids/DeviceKey.h"
#include "ui/keybinding/AbstractFunctionModel.h"
#include "ui/keybinding/IAudioOutputsSource.h"

#include <memory>

namespace Ui::Macros {
class MacroListModel;
}
namespace Ui::Profiles {
class ProfilesListModel;
}

namespace Ui::KeyBinding {

// Makes the editor of a binding function for the selected key, from the
// shared macro and profile lists.
class FunctionModelsFactory
{
public:
    // Without a maker the media function lists the system's audio outputs.
    FunctionModelsFactory(const std::shared_ptr<Ui::Macros::MacroListModel> &macroListModel,
                          const std::shared_ptr<Ui::Profiles::ProfilesListModel> &profilesListModel,
                          AudioOutputsSourceMaker audioOutputs = {});
    ~FunctionModelsFactory();

    // Empty for Default and Disable. Keys are named as a device of `layout`
    // names them.
    [[nodiscard]] std::unique_ptr<AbstractFunctionModel>
    createModel(AbstractFunctionModel::Function function, DeviceKey::Id key,
                DeviceProtocol::DeviceLayout::VisualLayout layout) const;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
