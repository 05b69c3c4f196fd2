import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// One profile in the list: its name, the default mark, and while hovered the
// remove and menu buttons; renamed in place. It only reports wishes.
DraggableDelegate {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    required property string profileName
    required property var profileId
    property bool isActive: false
    property bool isDefault: false
    required property int maxProfileNameLength

    signal duplicateRequested()
    signal makeDefaultRequested()
    signal removeRequested()
    signal renameRequested(name: string)
    signal exportRequested()

    // A rename from elsewhere drops what was typed.
    onProfileNameChanged: internal.closeNameEditor()

    background: Rectangle {
        objectName: "rowBackground"
        implicitHeight: 28
        color: internal.bgColor
    }

    contentItem: Item {
        implicitWidth: contentsLoader.implicitWidth
        implicitHeight: contentsLoader.implicitHeight

        Loader {
            id: contentsLoader

            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 4
            sourceComponent: internal.contentsComponent
        }
    }

    Component {
        id: displayStateComponent

        RowLayout {
            spacing: 8

            Text {
                id: nameLabel

                objectName: "nameLabel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: root.profileName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font: Fonts.body2
                color: internal.fgColor

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }

            SvgIconImage {
                objectName: "defaultStateMark"
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                sourceSize: Qt.size(20, 20)
                source: Assets.icon("other", "favorite.svg")
                color: Palettes.accent500
                visible: root.isDefault && !internal.highlighted
            }

            RowLayout {
                objectName: "hoverStateButtons"
                Layout.alignment: Qt.AlignVCenter
                spacing: 8
                visible: internal.highlighted

                IconButton {
                    objectName: "removeButton"
                    icon.source: Assets.icon("other", "trash.svg")
                    icon.width: 20
                    icon.height: 20
                    visible: !root.isDefault
                    onClicked: root.removeRequested()
                }

                IconButton {
                    objectName: "menuButton"
                    icon.source: Assets.icon("other", "more.svg")
                    icon.width: 20
                    icon.height: 20
                    down: contextMenu.visible
                    onClicked: contextMenu.openMenu()
                }
            }
        }
    }

    Component {
        id: editStateComponent

        DelegateNameEditor {
            objectName: "nameEditor"
            name: root.profileName
            maximumNameLength: root.maxProfileNameLength
            onRenameApplied: name => {
                root.renameRequested(name)
                internal.closeNameEditor()
            }
            onRenameDiscarded: internal.closeNameEditor()
        }
    }

    Menu {
        id: contextMenu

        objectName: "contextMenu"

        MenuItem {
            objectName: "makeDefaultItem"
            text: qsTr("Make default")
            enabled: !root.isDefault
            onTriggered: root.makeDefaultRequested()
        }

        MenuItem {
            objectName: "renameItem"
            text: qsTr("Rename")
            onTriggered: internal.openNameEditor()
        }

        MenuItem {
            objectName: "duplicateItem"
            text: qsTr("Duplicate")
            onTriggered: root.duplicateRequested()
        }

        MenuItem {
            objectName: "exportItem"
            text: qsTr("Export")
            onTriggered: root.exportRequested()
        }
    }

    QtObject {
        id: internal

        property bool editingActive: false
        readonly property bool highlighted: root.hovered || contextMenu.visible
        readonly property color fgColor: {
            if (internal.highlighted)
                return Palettes.neutral100
            if (root.isActive)
                return Palettes.accent500
            return Palettes.neutral300
        }
        readonly property color bgColor: {
            if (internal.highlighted || internal.editingActive)
                return Palettes.neutral500
            if (root.isActive)
                return Palettes.neutral800
            return Palettes.neutral600
        }
        readonly property Component contentsComponent: internal.editingActive ? editStateComponent
                                                                               : displayStateComponent

        function openNameEditor() {
            internal.editingActive = true
        }

        function closeNameEditor() {
            internal.editingActive = false
        }
    }
}
