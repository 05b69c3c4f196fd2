import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nv.Style 1.0

// One profile in the selector's open list: the name, coloured after the
// highlight and the active state, and a star for the default profile.
T.ItemDelegate {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    required property var model
    required property int index
    required property var profileId
    required property bool isActive
    required property bool isDefault

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    // qmllint disable deferred-property-id
    contentItem: Text {
        id: label

        text: root.text
        textFormat: Text.PlainText
        font: root.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        rightPadding: root.indicator && root.indicator.visible ? root.indicator.width : 0
        color: root.highlighted ? Palettes.neutral100 : root.isActive ? Palettes.accent500 : Palettes.neutral300

        ToolTip.visible: label.truncated && root.hovered
        ToolTip.text: root.text
    }

    // qmllint enable deferred-property-id

    background: Rectangle {
        implicitHeight: 40
        color: root.highlighted ? Palettes.neutral500 : Palettes.neutral600
    }

    indicator: SvgIconImage {
        anchors.right: parent.right
        anchors.rightMargin: root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        source: Assets.icon("other", "favorite.svg")
        color: Palettes.accent500
        visible: root.isDefault
    }
}
