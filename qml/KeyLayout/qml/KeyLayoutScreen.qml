import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.KeyLayout 1.0
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// The keyboard's key panel: the key picture with the remap legend, or the
// FN layer's notice, over its top edge.
Item {
    id: root

    property alias model: layoutView.model
    property alias selectedKey: layoutView.selectedKey
    property alias margins: layoutView.margins

    signal keySelected(var keyId)
    signal clearBindingRequested()

    implicitWidth: 812
    implicitHeight: 760

    KeyLayoutView {
        id: layoutView

        anchors.fill: parent
        onKeySelected: keyId => root.keySelected(keyId)
        onClearBindingRequested: root.clearBindingRequested()
    }

    RowLayout {
        objectName: "legend"
        visible: root.model.mode === KeyBindingMode.Remap && root.model.enabled
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.leftMargin: 24
        height: 56
        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            radius: 2
            color: "transparent"
            border.width: 1
            border.color: Palettes.neutral500
        }

        Label {
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Remapped")
            color: Palettes.neutral300
            font: Fonts.body3
        }

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 28
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            radius: 2
            color: "transparent"
            border.width: 1
            border.color: Palettes.accent500
        }

        Label {
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Active")
            color: Palettes.neutral300
            font: Fonts.body3
        }
    }

    ColumnLayout {
        objectName: "fnLayerNotice"
        visible: root.model.mode === KeyBindingMode.FnLayer && root.model.enabled
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 4
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 4

        Label {
            text: qsTr("You are on the FN Layer")
            color: Palettes.neutral300
            font: Fonts.getSubtitleFont(12, Font.MixedCase)
        }

        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: Palettes.neutral400
            font: Fonts.body3
            text: qsTr("Key presses on this layer only activate when the FN key is held at the same time. "
                       + "While holding the FN key, all designated FN keys light up and all other key LEDs are OFF.")
        }
    }
}
