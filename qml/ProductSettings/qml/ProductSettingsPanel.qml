import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.ProductSettings 1.0
import Nv.FwUpdate 1.0

// The product settings sub-screen's panel: the active device's settings view
// (the one its model names), its firmware, the factory reset and the quick
// start guide. It keeps nothing: what it shows follows the controller.
Rectangle {
    id: root

    required property ProductSettingsController settingsController
    // The firmware-update model, handed to the firmware view (none in the
    // panel's own tests).
    required property FwUpdateModel fwUpdateModel
    // The name the device screens show, which tells two of a model apart;
    // empty, the settings model's model name stands.
    property string deviceName

    color: Palettes.neutral700

    QtObject {
        id: internal

        // The controller hands the model out as a plain object.
        // qmllint disable type
        readonly property string deviceModelName: {
            if (root.deviceName !== "")
                return root.deviceName
            return root.settingsController.settingsModel ? root.settingsController.settingsModel.deviceModelName : ""
        }
        readonly property bool resetSupported: root.settingsController.settingsModel !== null
                                               && root.settingsController.settingsModel.factoryResetSupported
        // qmllint enable type

        // The maker's guide in the user-interface language, English for a
        // language it has no page in.
        readonly property string tutorialLink: {
            // qmllint disable unqualified
            let language = coreModel.language
            // qmllint enable unqualified
            if (language !== "en" && language !== "de" && language !== "fr") {
                console.warn("Unsupported language:", language)
                language = "en"
            }
            return "https://www.norvane.com/" + language + "/software/tutorial"
        }

        // A new view for every model, also one of the same kind: no view
        // stays bound to a replaced model.
        function openSettingsComponent() {
            const model = root.settingsController.settingsModel
            const loader = scrollArea.contentLoader
            if (model)
                // qmllint disable type
                loader.setSource(model.componentUrl, {"model": model})
                // qmllint enable type
            loader.active = model !== null
        }
    }

    Connections {
        target: root.settingsController

        function onSettingsModelChanged() {
            internal.openSettingsComponent()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            leftPadding: 0
            title: qsTr("Product Settings")
        }

        FwVersionView {
            objectName: "FwVersionView"
            Layout.fillWidth: true
            fwUpdateModel: root.fwUpdateModel
        }

        ScrollArea {
            id: scrollArea

            objectName: "settingsScrollArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 24
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 24
            spacing: 16

            RowLayout {
                objectName: "resetRow"
                Layout.fillWidth: true
                visible: internal.resetSupported || root.settingsController.settingsModel === null

                Text {
                    Layout.fillWidth: true
                    font: Fonts.subtitle3
                    color: Palettes.neutral100
                    text: qsTr("Reset to factory settings")
                    wrapMode: Text.WordWrap
                }

                Button {
                    objectName: "resetButton"
                    Layout.alignment: Qt.AlignVCenter
                    text: qsTr("Reset")
                    // Nothing to reset without a model.
                    enabled: root.settingsController.settingsModel !== null
                    onClicked: resetConfirmationDialog.open()
                }
            }

            Hyperlink {
                objectName: "quickStartGuideLink"
                Layout.alignment: Qt.AlignRight
                text: qsTr("Quick Start Guide")
                link: internal.tutorialLink
            }
        }
    }

    DeviceFactoryResetDialog {
        id: resetConfirmationDialog

        objectName: "resetConfirmationDialog"
        deviceName: internal.deviceModelName
        onConfirmed: {
            const model = root.settingsController.settingsModel
            // qmllint disable type
            if (model)
                model.resetToDefault()
            // qmllint enable type
        }
    }

    Component.onCompleted: internal.openSettingsComponent()
}
