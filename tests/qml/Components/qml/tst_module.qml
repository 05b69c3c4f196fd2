import QtQuick
import QtTest
import Nv.Components 1.0

// Every type of the module's qmldir can be created, with its required
// properties from the table below (a type without a row fails), and the
// enumerations of the documents are reached through the type names.
TestCase {
    id: testCase

    name: "Module"
    width: 400
    height: 300
    visible: true
    when: windowShown

    // The required properties of each type, as QML text.
    readonly property var requiredProperties: ({
        "ActionDelegate": "model: null; index: 0; current: false; name: \"Name\"; iconSource: \"\"",
        "ActionsGridView": "",
        "AnchoredPopup": "title: \"Title\"; contentComponent: null",
        "AssetsGridDelegate": "index: 0; model: null; assetUrl: \"\"; previewUrl: \"\"; isRemovable: true; isSelected: false",
        "AssetsGridView": "model: null; currentAssetUrl: \"\"; isStatic: true",
        "BackgroundBlurEffect": "",
        "ConfirmationDialog": "",
        "CroppedImage": "imageSource: \"\"; imageCropRect: Qt.rect(0, 0, 1, 1)",
        "CustomComboBox": "",
        "CustomComboBoxContentItem": "",
        "CustomComboBoxDelegate": "model: null; index: 0; active: false",
        "CustomSlider": "value: 1; from: 0; to: 10",
        "CustomTextInput": "",
        "DelegateNameEditor": "name: \"Name\"",
        "DeviceBatteryIcon": "batteryLevel: 50; batteryChargingState: 0",
        "DialogBase": "",
        "DraggableDelegate": "index: 0; model: null; dragParent: null",
        "DroppableListView": "",
        "DynamicGridView": "",
        "EmptyPanelPlaceholder": "icon: \"empty-items-list.svg\"; text: \"Text\"",
        "FileDialog": "",
        "Hyperlink": "text: \"Link\"; link: \"https://example.com\"",
        "IconButton": "",
        "ImageCropEditor": "imageUrl: \"\"; cropRect: Qt.rect(0, 0, 1, 1); imageSize: Qt.size(324, 324)",
        "ImageCropFrame": "",
        "ImageCropHandle": "",
        "ImageCropModel": "left: 0; top: 0; right: 1; bottom: 1",
        "ImageSelector": "imageComponent: null",
        "InfoDialog": "",
        "InfoIcon": "",
        "IntNumberInput": "value: 400; minValue: 100; maxValue: 900",
        "PanelHeader": "title: \"Title\"",
        "ScrollArea": "",
        "SearchComboBox": "filterRoleNames: []",
        "SearchComboBoxPopup": "",
        "SearchTextField": "",
        "TextButton": "",
        "TextWithInfo": "",
    })

    function test_everyTypeCreates_data() {
        const types = bench.moduleTypes()
        verify(types.length > 0, "the module's qmldir lists no type")
        return types.map(type => ({ tag: type, type: type }))
    }

    function test_everyTypeCreates(data) {
        verify(data.type in requiredProperties, `${data.type} has no row in the table of required properties`)
        bench.clearMessages()
        const object = Qt.createQmlObject(`import QtQuick\nimport Nv.Components 1.0\n${data.type} { ${requiredProperties[data.type]} }`,
                                          testCase, data.type)
        verify(object, data.type)
        object.destroy()
        const warnings = bench.warnings()
        verify(warnings.length === 0, `${data.type}: ${warnings.join(" | ")}`)
    }

    function test_enumerationsByTypeName() {
        compare(ConfirmationDialog.DefaultButton.Reject, 0)
        compare(ConfirmationDialog.DefaultButton.Confirm, 1)
        compare(InfoIcon.IconType.Info, 0)
        compare(InfoIcon.IconType.Warning, 1)
        compare(InfoIcon.IconType.Error, 2)
        compare(CustomTextInput.DescriptionSide.Left, 0)
        compare(CustomTextInput.DescriptionSide.Right, 1)
        compare(DeviceBatteryIcon.BatteryState.NotCharging0, 0)
        compare(DeviceBatteryIcon.BatteryState.NotCharging100, 6)
        compare(DeviceBatteryIcon.BatteryState.ChargingError, 9)
        compare(ImageCropModel.ExpandOrigin.Center, 0)
        compare(ImageCropModel.ExpandOrigin.BottomLeft, 7)
        compare(ImageCropModel.ExpandOrigin.BottomRight, 8)
        compare(ImageCropFrame.Edge.Right, 2)
        compare(ImageCropFrame.Vertex.BottomRight, 2)
        compare(ImageCropFrame.Vertex.BottomLeft, 3)
        compare(FileDialog.FileMode.OpenFile, 0)
        compare(FileDialog.FileMode.SaveFile, 2)
    }
}
