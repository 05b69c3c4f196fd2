import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.ColorEditors 1.0
import Nv.Components 1.0
import Nv.Illumination 1.0
import Nv.Style 1.0

// One custom layer in the list: its name or the next step's hint, its
// effect and colours, and while hovered a remove button and a menu with
// "Rename" and "Duplicate". It calls no model: the list turns its signals
// into calls. Names come from profiles, imported ones too, so they are shown
// as plain text.
DraggableDelegate {
    id: root

    required property var layerId
    required property int layerEffect
    required property string layerName
    required property colorVariant layerColor
    required property bool layerHasAssignments
    required property bool isActive
    required property bool canAddLayer
    required property int maxLayerNameLength

    signal removeClicked
    signal duplicateClicked
    signal renameApplied(string name)

    // qmllint disable unqualified
    background: Rectangle {
        implicitHeight: 28
        color: internal.backgroundColor
    }

    contentItem: Item {
        implicitWidth: contentLoader.implicitWidth
        implicitHeight: contentLoader.implicitHeight

        Loader {
            id: contentLoader

            objectName: "contentLoader"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 4
            sourceComponent: internal.delegateComponent
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property string layerNameText: {
            if (!root.layerHasAssignments)
                return qsTr("Select keys")
            if (root.layerName.length > 0)
                return root.layerName
            return qsTr("Select effect")
        }
        readonly property bool hasEffect: root.layerEffect !== LightingEffect.Unknown
        readonly property bool isHovered: root.hovered || layerMenu.visible
        property bool isNameEditing: false
        readonly property color backgroundColor: {
            if (isHovered || isNameEditing)
                return Palettes.neutral500
            if (root.isActive)
                return Palettes.neutral800
            return Palettes.neutral600
        }
        readonly property color nameColor: {
            if (isHovered)
                return Palettes.neutral100
            if (root.isActive)
                return Palettes.accent500
            return Palettes.neutral300
        }
        readonly property color iconColor: root.isActive ? Palettes.accent500 : Palettes.neutral300
        readonly property Component delegateComponent: isNameEditing ? renameComponent : defaultComponent

        function openNameEditor() {
            isNameEditing = true
        }

        function closeNameEditor() {
            isNameEditing = false
        }
    }

    // qmllint disable unqualified
    Component {
        id: defaultComponent

        RowLayout {
            spacing: 8

            Text {
                objectName: "layerNameText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: internal.layerNameText
                color: internal.nameColor
                font: Fonts.body2

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }

            Row {
                objectName: "indicators"
                Layout.alignment: Qt.AlignVCenter
                visible: !internal.isHovered
                spacing: 8

                SvgIconImage {
                    objectName: "effectIcon"
                    source: internal.hasEffect ? LightingEffectHelpers.getEffectImageSource(root.layerEffect)
                                               : Assets.icon("illumination_effects", "empty.svg")
                    sourceSize: Qt.size(20, 20)
                    color: internal.iconColor
                }

                LightingLayerColorDelegate {
                    objectName: "colorSwatch"
                    visible: internal.hasEffect
                    layerColor: root.layerColor
                }

                SvgIconImage {
                    objectName: "emptyColorIcon"
                    visible: !internal.hasEffect
                    source: Assets.icon("illumination_effects", "empty.svg")
                    sourceSize: Qt.size(20, 20)
                    color: internal.iconColor
                }
            }

            Row {
                objectName: "actions"
                Layout.alignment: Qt.AlignVCenter
                visible: internal.isHovered
                spacing: 8

                IconButton {
                    objectName: "removeButton"
                    icon.source: Assets.icon("other", "trash.svg")
                    icon.width: 20
                    icon.height: 20
                    onClicked: root.removeClicked()
                }

                IconButton {
                    objectName: "menuButton"
                    visible: internal.hasEffect
                    icon.source: Assets.icon("other", "more.svg")
                    icon.width: 20
                    icon.height: 20
                    down: layerMenu.visible
                    onClicked: layerMenu.openMenu()
                }
            }
        }
    }

    Component {
        id: renameComponent

        DelegateNameEditor {
            objectName: "nameEditor"
            name: root.layerName
            maximumNameLength: root.maxLayerNameLength
            onRenameApplied: (name) => {
                root.renameApplied(name)
                internal.closeNameEditor()
            }
            onRenameDiscarded: internal.closeNameEditor()
        }
    }
    // qmllint enable unqualified

    Menu {
        id: layerMenu

        objectName: "layerMenu"

        MenuItem {
            objectName: "renameItem"
            text: qsTr("Rename")
            onTriggered: internal.openNameEditor()
        }

        MenuItem {
            objectName: "duplicateItem"
            text: qsTr("Duplicate")
            enabled: root.canAddLayer
            onTriggered: root.duplicateClicked()
        }
    }
}
