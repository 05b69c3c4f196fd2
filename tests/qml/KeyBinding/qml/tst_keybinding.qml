import QtQuick
import QtTest
import Nv.KeyBinding 1.0

TestCase {
    name: "KeyBinding"

    function init() {
        failOnWarning(/\.qml:\d+/)
    }

    function test_keys_data() {
        return [
            { tag: "KeyBindingMode.Macros", value: KeyBindingMode.Macros, expected: 2 },
            { tag: "BindingFunction.OpenFile", value: BindingFunction.OpenFile, expected: 4 },
            { tag: "BindingFunction.Disable", value: BindingFunction.Disable, expected: 11 },
            { tag: "StandardKeyType.FKeys", value: StandardKeyType.FKeys, expected: 2 },
            { tag: "ModifiersKeyFlag.AltGr", value: ModifiersKeyFlag.AltGr, expected: 32 },
            { tag: "ModifiersKeyFlag.RightGui", value: ModifiersKeyFlag.RightGui, expected: 128 },
            { tag: "FKeys.F1", value: FKeys.F1, expected: 2 },
            { tag: "FKeys.F24", value: FKeys.F24, expected: 25 },
            { tag: "MouseAction.ScrollRight", value: MouseAction.ScrollRight, expected: 9 },
            { tag: "MouseButtonParamsListModel.OptionTypeAutoFire",
              value: MouseButtonParamsListModel.OptionTypeAutoFire, expected: 3 },
        ]
    }

    function test_keys(data) {
        compare(data.value, data.expected)
    }

    function test_modelValuesCompareWithKeys() {
        verify(bench.macrosMode === KeyBindingMode.Macros)
        verify(bench.disable === BindingFunction.Disable)
    }

    function test_notCreatable_data() {
        return ["KeyBindingModel", "KeyBindingSubmodel", "BacklightFunctionModel", "LinkFunctionModel",
                "MacroFunctionModel", "MediaFunctionModel", "MouseButtonParamsListModel", "MouseFunctionModel",
                "OpenBrowserFunctionModel", "OpenFileFunctionModel", "OpenFolderFunctionModel",
                "OsCommandFunctionModel", "ProfileFunctionModel", "StandardKeysFunctionModel",
                "BindingFunction", "FKeys", "KeyBindingMode", "ModifiersKeyFlag", "MouseAction",
                "StandardKeyType"].map(name => ({ tag: name, name: name }))
    }

    function test_notCreatable(data) {
        let created = null
        let error = ""
        try {
            created = Qt.createQmlObject("import Nv.KeyBinding 1.0\n" + data.name + " {}", this)
        } catch (e) {
            error = e.message
        }
        verify(created === null)
        verify(error.length > 0)
    }
}
