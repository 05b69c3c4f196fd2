import QtQuick
import QtTest
import Nv.KeyUtils

TestCase {
    name: "KeyUtils"

    function init() {
        failOnWarning(/.?/)
    }

    function test_isValidKey_data() {
        return [
            { tag: "Key_Escape", value: bench.key("Key_Escape"), valid: true },
            { tag: "None", value: bench.key("None"), valid: false },
            { tag: "undefined", value: undefined, valid: false },
            { tag: "null", value: null, valid: false },
            { tag: "1", value: 1, valid: true },
            { tag: "0", value: 0, valid: false },
            { tag: "name", value: "Key_Escape", valid: true },
            { tag: "unknown name", value: "Key_Nothing", valid: false },
            { tag: "object", value: { key: 1 }, valid: false },
        ]
    }

    function test_isValidKey(data) {
        compare(KeyUtils.isValidKey(data.value), data.valid)
    }

    function test_oneInstancePerEngine() {
        const other = Qt.createQmlObject("import Nv.KeyUtils 1.0; import QtQml; QtObject { readonly property var utils: KeyUtils }", this)
        verify(other.utils === KeyUtils)
        other.destroy()
    }
}
