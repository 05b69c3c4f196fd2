import QtQuick
import QtTest
import Nv.QmlUtils as Unversioned
import Nv.QmlUtils 1.0 as Versioned

// The module's types as a document imports them.
TestCase {
    name: "QmlUtilsModule"

    function init() {
        failOnWarning(/.?/)
    }

    function test_sameTypesWithAndWithoutVersion() {
        verify(Unversioned.ColorUtils === Versioned.ColorUtils)
        verify(Unversioned.ModelUtils === Versioned.ModelUtils)
        verify(Unversioned.PathUtils === Versioned.PathUtils)
        compare(Unversioned.SearchProxyModel.Contains, 1)
        compare(Versioned.SearchProxyModel.StartsWith, 0)
    }

    function test_creatable_data() {
        return [
            { tag: "CompositeValidator", text: "CompositeValidator {}" },
            { tag: "CompositeValidatorItem", text: "CompositeValidatorItem {}" },
            { tag: "ModelDataWatcher", text: "ModelDataWatcher {}" },
            { tag: "ModelUtilsBackend", text: "ModelUtilsBackend {}" },
            { tag: "SearchProxyModel", text: "SearchProxyModel {}" },
            { tag: "StepIntValidator", text: "StepIntValidator { bottom: 0; top: 10; step: 2 }" },
            { tag: "Utf8StringValidator", text: "Utf8StringValidator { sizeInBytes: 3 }" },
            { tag: "ValidationHandler", text: "ValidationHandler { input: \"\"; validator: null }" },
            { tag: "HexCodeInputFilter", text: "HexCodeInputFilter {}" },
            { tag: "ScaleCalculator", text: "ScaleCalculator { originalSize: Qt.size(1, 1); alignment: 0 }" },
        ]
    }

    function test_creatable(data) {
        const object = Qt.createQmlObject("import QtQuick; import Nv.QmlUtils; " + data.text, this)
        verify(object)
        object.destroy()
    }

    // A composite of validators in QML, as the open-browser field uses it.
    function test_compositeInQml() {
        const composite = Qt.createQmlObject(`
            import QtQuick
            import Nv.QmlUtils
            CompositeValidator {
                items: [
                    CompositeValidatorItem {
                        validator: Utf8StringValidator { sizeInBytes: 255 }
                        hint: "too long"
                    },
                    CompositeValidatorItem {
                        validator: RegularExpressionValidator { regularExpression: /^https?:\\/\\/.+/ }
                        hint: "no link"
                    }
                ]
            }`, this)
        const handler = Qt.createQmlObject("import Nv.QmlUtils; ValidationHandler { input: 'ftp://x'; validator: null }", this)
        handler.validator = composite
        verify(!handler.acceptableInput)
        compare(composite.unacceptableInputHint, "no link")
        handler.input = "https://norvane.com"
        verify(handler.acceptableInput)
        compare(composite.unacceptableInputHint, "")
        handler.destroy()
        composite.destroy()
    }
}
