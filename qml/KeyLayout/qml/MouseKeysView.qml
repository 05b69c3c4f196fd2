import QtQuick
import QtQuick.Layouts
import Nv.KeyLayout 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// Every button of the mouse, a row each, rows 2 to 4 joined into one block;
// veiled and inert while the model is disabled. A click (or Space or Enter on
// the focused row) only reports the key.
Item {
    id: root

    required property KeyLayoutModel model
    required property var selectedKey

    signal keySelected(var keyId)

    implicitWidth: 240
    implicitHeight: contentsLayout.implicitHeight

    QtObject {
        id: internal

        // The key-binding model hands its key as a variant of the key
        // enumeration, which QML does not take for a number by itself.
        function isSelected(keyId: int): bool {
            return root.selectedKey !== undefined && root.selectedKey !== null && Number(root.selectedKey) === keyId
        }
    }

    ColumnLayout {
        id: contentsLayout

        anchors.fill: parent
        enabled: root.model.enabled
        spacing: 0

        Repeater {
            model: root.model

            MouseKeysViewRow {
                id: row

                Layout.fillWidth: true
                Layout.topMargin: (row.index > 0 && row.index < 3) || row.index > 4 ? 8 : 0
                isSelected: internal.isSelected(row.keyId)
                disableTopCorners: row.index === 3 || row.index === 4
                disableBottomCorners: row.index === 2 || row.index === 3

                onClicked: root.keySelected(row.keyId)
            }
        }
    }

    Rectangle {
        objectName: "veil"
        anchors.fill: parent
        visible: !root.model.enabled
        color: Palettes.neutral800
        opacity: 0.8
    }
}
