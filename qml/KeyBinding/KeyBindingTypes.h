#pragma once

#include "ui/keybinding/BacklightFunctionModel.h"
#include "ui/keybinding/KeyBindingEnums.h"
#include "ui/keybinding/KeyBindingModel.h"
#include "ui/keybinding/KeyBindingSubmodel.h"
#include "ui/keybinding/LinkFunctionModels.h"
#include "ui/keybinding/MacroFunctionModel.h"
#include "ui/keybinding/MediaFunctionModel.h"
#include "ui/keybinding/MouseFunctionModel.h"
#include "ui/keybinding/OsCommandFunctionModel.h"
#include "ui/keybinding/ProfileFunctionModel.h"
#include "ui/keybinding/StandardKeysFunctionModel.h"

#include <QtQml/qqml.h>

// The QML names of the key-binding models, which QML may use but not
// create, and of the enumerations, which it reads by name. The classes stay
// free of QML.
namespace Nv::KeyBinding {

struct BacklightFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::BacklightFunctionModel)
    QML_NAMED_ELEMENT(BacklightFunctionModel)
    QML_UNCREATABLE("")
};

struct KeyBindingModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::KeyBindingModel)
    QML_NAMED_ELEMENT(KeyBindingModel)
    QML_UNCREATABLE("")
};

struct KeyBindingSubmodelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::KeyBindingSubmodel)
    QML_NAMED_ELEMENT(KeyBindingSubmodel)
    QML_UNCREATABLE("")
};

struct LinkFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::LinkFunctionModel)
    QML_NAMED_ELEMENT(LinkFunctionModel)
    QML_UNCREATABLE("")
};

struct MacroFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::MacroFunctionModel)
    QML_NAMED_ELEMENT(MacroFunctionModel)
    QML_UNCREATABLE("")
};

struct MediaFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::MediaFunctionModel)
    QML_NAMED_ELEMENT(MediaFunctionModel)
    QML_UNCREATABLE("")
};

struct MouseButtonParamsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::MouseButtonParamsListModel)
    QML_NAMED_ELEMENT(MouseButtonParamsListModel)
    QML_UNCREATABLE("")
};

struct MouseFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::MouseFunctionModel)
    QML_NAMED_ELEMENT(MouseFunctionModel)
    QML_UNCREATABLE("")
};

struct OpenBrowserFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::OpenBrowserFunctionModel)
    QML_NAMED_ELEMENT(OpenBrowserFunctionModel)
    QML_UNCREATABLE("")
};

struct OpenFileFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::OpenFileFunctionModel)
    QML_NAMED_ELEMENT(OpenFileFunctionModel)
    QML_UNCREATABLE("")
};

struct OpenFolderFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::OpenFolderFunctionModel)
    QML_NAMED_ELEMENT(OpenFolderFunctionModel)
    QML_UNCREATABLE("")
};

struct OsCommandFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::OsCommandFunctionModel)
    QML_NAMED_ELEMENT(OsCommandFunctionModel)
    QML_UNCREATABLE("")
};

struct ProfileFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::ProfileFunctionModel)
    QML_NAMED_ELEMENT(ProfileFunctionModel)
    QML_UNCREATABLE("")
};

struct StandardKeysFunctionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyBinding::StandardKeysFunctionModel)
    QML_NAMED_ELEMENT(StandardKeysFunctionModel)
    QML_UNCREATABLE("")
};

namespace BindingFunctionForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::KeyBinding::BindingFunction)
QML_NAMED_ELEMENT(BindingFunction)
} // namespace BindingFunctionForeign

namespace FKeysForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::KeyBinding::FKeys)
QML_NAMED_ELEMENT(FKeys)
} // namespace FKeysForeign

namespace KeyBindingModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::KeyBinding::KeyBindingMode)
QML_NAMED_ELEMENT(KeyBindingMode)
} // namespace KeyBindingModeForeign

namespace ModifiersKeyFlagForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::KeyBinding::ModifiersKeyFlag)
QML_NAMED_ELEMENT(ModifiersKeyFlag)
} // namespace ModifiersKeyFlagForeign

namespace MouseActionForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::KeyBinding::MouseAction)
QML_NAMED_ELEMENT(MouseAction)
} // namespace MouseActionForeign

namespace StandardKeyTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::KeyBinding::StandardKeyType)
QML_NAMED_ELEMENT(StandardKeyType)
} // namespace StandardKeyTypeForeign

} // namespace Nv::KeyBinding
