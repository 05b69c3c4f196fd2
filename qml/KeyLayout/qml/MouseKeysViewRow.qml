import QtQuick
import QtQuick.Layouts
import Nv.KeyLayout 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// One button of the mouse's list: its tile, its name and its hint. A locked
// button ignores clicks and keys; hover and the hint stay.
Item {
    id: root

    required property var model
    required property int index
    required property int keyId
    required property var keyContent
    required property int keyContentType
    required property string keyName
    required property string hintText
    required property bool isSelected
    property bool disableTopCorners: false
    property bool disableBottomCorners: false

    signal clicked()

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: 40
    activeFocusOnTab: true

    Keys.onSpacePressed: internal.click()
    Keys.onReturnPressed: internal.click()
    Keys.onEnterPressed: internal.click()

    Rectangle {
        id: background

        anchors.fill: parent
        radius: 3
        color: Palettes.neutral700
        border.width: root.activeFocus ? 1 : 0
        border.color: Palettes.neutral400

        Rectangle {
            visible: root.disableTopCorners
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: background.border.width
            height: background.radius
            color: background.color
        }

        Rectangle {
            visible: root.disableBottomCorners
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: background.border.width
            height: background.radius
            color: background.color
        }
    }

    RowLayout {
        id: contentsLayout

        anchors.fill: root
        anchors.margins: 8
        spacing: 16

        MouseKeyDelegate {
            id: keyTile

            Layout.preferredWidth: height
            Layout.fillHeight: true
            keyContent: root.keyContent
            keyContentType: root.keyContentType
            isSelected: root.isSelected
            isHighlighted: mouseArea.containsMouse

            ToolTip {
                text: root.hintText
                visible: text.length > 0 && mouseArea.containsMouse
            }
        }

        Text {
            objectName: "keyName"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: root.keyName
            textFormat: Text.PlainText
            color: internal.fgColor
            font: Fonts.body2
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: root
        hoverEnabled: root.enabled
        onClicked: internal.click()
    }

    QtObject {
        id: internal

        readonly property bool isRemapLocked: root.keyContentType === KeyLayoutModel.Disabled
        readonly property color fgColor: isRemapLocked ? Palettes.neutral500
                                       : mouseArea.containsMouse || root.isSelected ? Palettes.neutral100
                                       : Palettes.neutral300

        function click() {
            if (!isRemapLocked)
                root.clicked()
        }
    }
}
