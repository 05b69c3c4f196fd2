import QtQuick
import QtQuick.Layouts
import Nv.KeyLayout 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// The mouse's key panel: the list of all buttons, right of it the picture
// with the clickable buttons, under the picture the switch between its views
// (with more than one), and the legend, laid out on a base screen of 812 by
// 760.
Item {
    id: root

    required property KeyLayoutModel model
    property alias selectedKey: layoutView.selectedKey
    // Kept free around the picture.
    property alias margins: layoutView.margins

    signal keySelected(var keyId)
    signal clearBindingRequested()

    implicitWidth: internal.baseScreenSize.width
    implicitHeight: internal.baseScreenSize.height

    ScaleCalculator {
        id: scaleCalc

        anchors.fill: parent
        alignment: Qt.AlignVCenter | Qt.AlignHCenter
        originalSize: Qt.size(internal.baseLayoutSize.width, internal.baseLayoutSize.height)
    }

    // The picture keeps to the right of the button list, which would
    // otherwise hide the buttons on the mouse's side, and above the view
    // switcher, which would otherwise lie on the mouse's body.
    KeyLayoutView {
        id: layoutView

        objectName: "layoutView"
        x: keysViewBox.x + keysViewBox.width
        width: Math.max(0, root.width - x)
        height: Math.max(0, root.height - (switcher.visible ? switcher.height + internal.switcherGap : 0))
        model: root.model
        onKeySelected: keyId => root.keySelected(keyId)
        onClearBindingRequested: root.clearBindingRequested()
    }

    Item {
        id: keysViewBox

        objectName: "keysViewBox"
        x: internal.baseKeysViewPos.x * scaleCalc.scale + scaleCalc.xOffset
        y: internal.baseKeysViewPos.y * scaleCalc.scale + scaleCalc.yOffset
        width: internal.baseKeysViewSize.width * scaleCalc.scale
        height: internal.baseKeysViewSize.height * scaleCalc.scale

        MouseKeysView {
            objectName: "mouseKeysView"
            anchors.centerIn: parent
            anchors.alignWhenCentered: false
            scale: Math.min(1.2, scaleCalc.scale)
            model: root.model
            selectedKey: root.selectedKey
            onKeySelected: keyId => root.keySelected(keyId)
        }
    }

    // Centred under the drawn picture, whatever its proportions.
    LayoutViewSwitcher {
        id: switcher

        objectName: "layoutViewSwitcher"
        x: Math.round(layoutView.x + layoutView.pictureRect.x + (layoutView.pictureRect.width - width) / 2)
        y: Math.round(layoutView.y + layoutView.pictureRect.y + layoutView.pictureRect.height + internal.switcherGap)
        visible: root.model.layoutViewsModel.count > 1
        model: root.model.layoutViewsModel
        enabled: root.model.enabled
        onViewSelected: view => root.model.layoutView = view

        Rectangle {
            objectName: "switcherOverlay"
            anchors.fill: parent
            color: Palettes.neutral800
            opacity: 0.5
            visible: !root.model.enabled
        }
    }

    RowLayout {
        objectName: "legend"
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

        Text {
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

        Text {
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Active")
            color: Palettes.neutral300
            font: Fonts.body3
        }
    }

    QtObject {
        id: internal

        readonly property size baseScreenSize: Qt.size(812, 760)
        readonly property size baseLayoutSize: Qt.size(812, 812 / 1154 * 760)
        readonly property size baseKeysViewSize: Qt.size(240, 360)
        readonly property int switcherGap: 16
        readonly property point baseLayoutPos: Qt.point((baseScreenSize.width - baseLayoutSize.width) / 2,
                                                        (baseScreenSize.height - baseLayoutSize.height) / 2)
        readonly property point baseKeysViewPos: Qt.point(124 - baseLayoutPos.x, 200 - baseLayoutPos.y)
    }
}
