import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// One macro in the list: its name, its error mark and whether a key plays
// it; while hovered the remove and menu buttons; renamed in place. It only
// reports what the user asks for.
DraggableDelegate {
    id: root

    // The components below reach this file's ids.
    // qmllint disable unqualified

    required property var macroId
    required property string macroName
    required property bool isSelected
    required property bool isAssigned
    required property bool isAlerted
    required property string alertMessage
    required property bool canAddMacro
    required property int maxMacroNameLength

    signal removeClicked()
    signal duplicateClicked()
    signal renameApplied(string name)

    dragEnabled: root.enabled
    hoverEnabled: root.enabled

    background: Rectangle {
        objectName: "rowBackground"
        implicitHeight: 28
        color: internal.backgroundColor
    }

    contentItem: Item {
        implicitWidth: contentsLoader.implicitWidth
        implicitHeight: contentsLoader.implicitHeight

        Loader {
            id: contentsLoader

            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 4
            sourceComponent: internal.delegateComponent
        }
    }

    component MacroName: Item {
        implicitWidth: itemContents.implicitWidth
        implicitHeight: itemContents.implicitHeight

        RowLayout {
            id: itemContents

            anchors.fill: parent
            spacing: 8

            Text {
                objectName: "nameLabel"
                Layout.fillHeight: true
                text: root.macroName
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font: Fonts.body2
                color: internal.nameColor

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }

            InfoIcon {
                objectName: "alertIcon"
                Layout.alignment: Qt.AlignVCenter
                iconType: InfoIcon.IconType.Error
                sourceSize: Qt.size(16, 16)
                tooltipText: root.alertMessage
                opacity: root.enabled ? 1 : 0
                visible: root.isAlerted && opacity > 0

                Behavior on opacity {
                    NumberAnimation { duration: 100 }
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }
    }

    Component {
        id: defaultStateComponent

        RowLayout {
            spacing: 8

            MacroName {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            Text {
                objectName: "assignedLabel"
                Layout.preferredWidth: 80
                Layout.rightMargin: 2
                Layout.alignment: Qt.AlignVCenter
                visible: !internal.isHovered
                horizontalAlignment: Text.AlignRight
                text: root.isAssigned ? qsTr("Assigned") : qsTr("Not Assigned")
                color: Palettes.neutral300
                font: Fonts.body2
            }

            RowLayout {
                objectName: "hoverButtons"
                Layout.alignment: Qt.AlignVCenter
                spacing: 8
                visible: internal.isHovered

                IconButton {
                    objectName: "removeButton"
                    icon.source: Assets.icon("other", "trash.svg")
                    icon.width: 20
                    icon.height: 20
                    onClicked: root.removeClicked()
                }

                IconButton {
                    objectName: "moreButton"
                    icon.source: Assets.icon("other", "more.svg")
                    icon.width: 20
                    icon.height: 20
                    down: contextMenu.opened
                    onClicked: contextMenu.openMenu()
                }
            }
        }
    }

    Component {
        id: macroNameEditorComponent

        DelegateNameEditor {
            objectName: "nameEditor"
            name: root.macroName
            maximumNameLength: root.maxMacroNameLength
            onRenameApplied: name => {
                root.renameApplied(name)
                internal.closeNameEditor()
            }
            onRenameDiscarded: internal.closeNameEditor()
        }
    }

    Menu {
        id: contextMenu

        objectName: "contextMenu"

        MenuItem {
            objectName: "renameItem"
            text: qsTr("Rename")
            onTriggered: internal.openNameEditor()
        }

        MenuItem {
            objectName: "duplicateItem"
            text: qsTr("Duplicate")
            enabled: root.canAddMacro
            onTriggered: root.duplicateClicked()
        }
    }

    QtObject {
        id: internal

        property bool isNameEditing: false
        readonly property bool isHovered: root.hovered || contextMenu.visible
        readonly property color backgroundColor: {
            if (internal.isHovered || internal.isNameEditing)
                return Palettes.neutral500
            if (root.isSelected)
                return Palettes.neutral800
            return Palettes.neutral600
        }
        readonly property color nameColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (internal.isHovered)
                return Palettes.neutral100
            if (root.isSelected)
                return Palettes.accent500
            return Palettes.neutral300
        }
        readonly property Component delegateComponent: internal.isNameEditing ? macroNameEditorComponent
                                                                               : defaultStateComponent

        function openNameEditor() {
            internal.isNameEditing = true
        }

        function closeNameEditor() {
            internal.isNameEditing = false
        }
    }
}
