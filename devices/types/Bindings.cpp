#include "devices/types/Bindings.h"

namespace DeviceProtocol::Bindings {

BindingFunction bindingFunction(const Binding &binding)
{
    struct Visitor
    {
        BindingFunction operator()(const DefaultBinding &) const { return BindingFunction::Default; }
        BindingFunction operator()(const DisabledBinding &) const { return BindingFunction::Disable; }
        BindingFunction operator()(const StandardKeyBinding &) const { return BindingFunction::StandardKey; }
        BindingFunction operator()(const SpecialKeyBinding &) const { return BindingFunction::StandardKey; }
        BindingFunction operator()(const MediaBinding &) const { return BindingFunction::Media; }
        BindingFunction operator()(const MouseButtonBinding &) const { return BindingFunction::Mouse; }
        BindingFunction operator()(const MouseScrollBinding &) const { return BindingFunction::Mouse; }
        BindingFunction operator()(const OpenFileBinding &) const { return BindingFunction::OpenFile; }
        BindingFunction operator()(const OpenFolderBinding &) const { return BindingFunction::OpenFolder; }
        BindingFunction operator()(const OpenBrowserBinding &) const { return BindingFunction::OpenBrowser; }
        BindingFunction operator()(const WindowsShortcutBinding &) const { return BindingFunction::WindowsShortcut; }
        BindingFunction operator()(const ProfileBinding &) const { return BindingFunction::Profile; }
        BindingFunction operator()(const BacklightBinding &) const { return BindingFunction::Backlight; }
        BindingFunction operator()(const MacroBinding &) const { return BindingFunction::Macro; }
    };
    return std::visit(Visitor {}, binding.impl);
}

} // namespace DeviceProtocol::Bindings
