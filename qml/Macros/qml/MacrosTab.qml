import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Macros 1.0
import Nv.Style 1.0

// The key-binding panel's macros: the count against the limit with the
// remove-all and add buttons over the list, or a hint while there is none.
Item {
    id: root

    property MacroListModel model

    implicitWidth: 348
    implicitHeight: contentsLayout.implicitHeight

    ColumnLayout {
        id: contentsLayout

        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            spacing: 8

            Label {
                objectName: "title"
                Layout.fillWidth: true
                Layout.preferredHeight: 24
                verticalAlignment: Text.AlignVCenter
                color: Palettes.neutral100
                font: Fonts.subtitle3
                text: qsTr("Macros") + " (%1/%2)".arg(root.model.macrosCount).arg(root.model.maxMacrosCount)
            }

            IconButton {
                objectName: "removeAllButton"
                icon.source: Assets.icon("other", "trash.svg")
                visible: internal.hasMacros
                onClicked: removeAllPopup.open()
            }

            // A disabled button sees no hover: its frame tells when the
            // limit's tooltip is due.
            Item {
                implicitWidth: addButton.implicitWidth
                implicitHeight: addButton.implicitHeight

                HoverHandler {
                    id: addButtonHover
                }

                IconButton {
                    id: addButton

                    objectName: "addButton"
                    anchors.fill: parent
                    icon.source: Assets.icon("other", "plus.svg")
                    enabled: internal.canAddMacro
                    onClicked: root.model.createMacro()
                    // The button makes no click of a double click's second press only while
                    // doubleClicked is handled: one macro per double click.
                    onDoubleClicked: {}

                    ToolTip {
                        objectName: "addButtonToolTip"
                        text: qsTr("You reached the maximum number of macros.")
                        visible: !internal.canAddMacro && addButtonHover.hovered
                    }
                }
            }
        }

        Loader {
            objectName: "listLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: internal.hasMacros

            sourceComponent: MacrosList {
                // qmllint disable unqualified
                model: root.model
                // qmllint enable unqualified
            }
        }
    }

    EmptyPanelPlaceholder {
        objectName: "macrosPlaceholder"
        anchors.fill: parent
        visible: !internal.hasMacros
        icon: "empty-items-list.svg"
        text: qsTr("Click + icon<br/>to create<br/>the first macro")
        // The text's own width counts its lines as one; the tab bounds it.
        maximumWidth: width
    }

    ConfirmationDialog {
        id: removeAllPopup

        objectName: "removeAllPopup"
        height: 135
        title: qsTr("Remove All Macros?")
        explanationText: qsTr("Are you sure you want to remove all Macros? "
                              + "All macro settings will be erased and can not be restored.")
        confirmButtonText: qsTr("Remove")
        onConfirmed: root.model.removeAllMacros()
    }

    QtObject {
        id: internal

        readonly property bool hasMacros: root.model.macrosCount > 0
        readonly property bool canAddMacro: root.model.macrosCount < root.model.maxMacrosCount
    }
}
