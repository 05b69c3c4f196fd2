#include "qml/common/QmlTestSetup.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QtQuickTest>

// Properties typed with the models' enumerations, as QML receives them.
class KeyBindingSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(Ui::KeyBinding::KeyBindingMode::EnumType macrosMode READ macrosMode CONSTANT)
    Q_PROPERTY(Ui::KeyBinding::BindingFunction::EnumType disable READ disable CONSTANT)

public:
    Ui::KeyBinding::KeyBindingModeEnum macrosMode() const { return Ui::KeyBinding::KeyBindingMode::Macros; }
    Ui::KeyBinding::BindingFunctionEnum disable() const { return Ui::KeyBinding::BindingFunction::Disable; }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_keybinding_qml, KeyBindingSetup)
#include "tst_keybinding_qml.moc"
