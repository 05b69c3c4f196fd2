import QtQuick
import Nv.Style 1.0
import Nv.ColorEditors 1.0

// One preset tile: a swatch or a gradient strip, framed while chosen,
// veiled under the mouse or the keyboard focus, its name as a tool tip.
// A user's preset offers Rename and Remove on a right click; Space or Enter
// chooses the tile as a left click does.
Item {
    id: root

    required property int index
    required property var model
    required property string presetName
    required property int presetType
    required property var presetColors
    required property bool presetIsPredefined
    property bool isActive: false

    signal clicked
    signal renameTriggered
    signal removeTriggered

    implicitWidth: 100 + 2 * internal.borderWidth
    implicitHeight: 50 + 2 * internal.borderWidth
    activeFocusOnTab: true

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
            event.accepted = true
            root.clicked()
        }
    }

    Rectangle {
        id: frame

        anchors.fill: parent
        anchors.margins: -internal.borderWidth
        color: root.isActive ? Palettes.neutral00 : "transparent"

        Loader {
            id: tileLoader

            anchors.fill: parent
            anchors.margins: internal.borderWidth
            sourceComponent: internal.tileComponent
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: internal.borderWidth
            color: "transparent"
            border.width: 1
            border.color: root.isActive ? Palettes.neutral700 : "transparent"
        }

        Rectangle {
            objectName: "hoverVeil"
            anchors.fill: parent
            anchors.margins: root.isActive ? 0 : internal.borderWidth
            color: Palettes.neutral900
            opacity: 0.5
            visible: hoverArea.containsMouse || root.activeFocus
        }
    }

    MouseArea {
        id: hoverArea

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: root.presetIsPredefined ? Qt.LeftButton : Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton) {
                menuLoader.active = true
                internal.menuHolder.menu.openMenu()
            } else {
                root.clicked()
            }
        }
    }

    DeferredToolTip {
        anchors.fill: parent
        text: root.presetName
        shown: root.presetName !== "" && hoverArea.containsMouse
    }

    // The menu is made at the first right click: most tiles never open it.
    Loader {
        id: menuLoader

        objectName: "menuLoader"
        anchors.fill: parent
        active: false
        sourceComponent: PresetMenu {}
    }

    Connections {
        target: menuLoader.item

        function onRenameTriggered() {
            root.renameTriggered()
        }

        function onRemoveTriggered() {
            root.removeTriggered()
        }
    }

    component PresetMenu: Item {
        id: holder

        readonly property alias menu: contextMenu

        signal renameTriggered
        signal removeTriggered

        Menu {
            id: contextMenu

            objectName: "contextMenu"

            MenuItem {
                text: qsTr("Rename")
                onTriggered: holder.renameTriggered()
            }

            MenuItem {
                text: qsTr("Remove")
                onTriggered: holder.removeTriggered()
            }
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: singleColorTileComponent

        Rectangle {
            color: root.presetColors
        }
    }

    Component {
        id: gradientTileComponent

        GradientView {
            gradient: root.presetColors
        }
    }

    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property int borderWidth: 2
        // The loaded menu's holder, whose members the loader's type does not name.
        readonly property var menuHolder: menuLoader.item
        readonly property Component tileComponent: {
            switch (root.presetType) {
            case Preset.SingleColor:
                return singleColorTileComponent
            case Preset.Gradient:
                return gradientTileComponent
            }
            console.assert(false, "unknown preset type", root.presetType)
            return null
        }
    }
}
