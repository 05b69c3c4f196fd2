import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Style 1.0

// One row of the custom combo box's list: icon, text, alert mark and a
// right-aligned description. A disabled row takes no click.
ItemDelegate {
    id: root

    required property var model
    required property int index
    required property bool active
    property string iconSource: ""
    property string description: ""
    property string alertMessage: ""
    property bool isAlerted: false

    background: Rectangle {
        implicitHeight: 32
        color: internal.bgColor
    }

    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: contentLayout.implicitWidth
        implicitHeight: contentLayout.implicitHeight

        RowLayout {
            id: contentLayout

            anchors.fill: parent
            spacing: 8

            SvgIconImage {
                Layout.alignment: Qt.AlignVCenter
                visible: root.iconSource.length > 0
                color: internal.fgColor
                source: root.iconSource
                sourceSize: Qt.size(20, 20)
            }

            RowLayout {
                Layout.fillWidth: !root.isAlerted
                spacing: 8

                Text {
                    id: contentText

                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.text
                    // Entries are names, also typed ones: never markup.
                    textFormat: Text.PlainText
                    font: root.font
                    color: internal.fgColor
                    // A long entry takes more lines: the row grows.
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight

                    ToolTip {
                        parent: contentText
                        text: contentText.text
                        textFormat: Text.PlainText
                        visible: contentText.truncated && root.hovered
                    }
                }

                InfoIcon {
                    Layout.alignment: Qt.AlignVCenter
                    visible: root.isAlerted
                    sourceSize: Qt.size(16, 16)
                    iconType: InfoIcon.IconType.Error
                    tooltipText: root.alertMessage
                }
            }

            Item {
                Layout.fillWidth: true
            }

            Loader {
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true
                active: root.description.length > 0
                visible: active
                sourceComponent: descriptionComponent
            }
        }
    }
    // qmllint enable deferred-property-id

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: descriptionComponent

        Text {
            id: descriptionText

            horizontalAlignment: Text.AlignRight
            text: root.description
            textFormat: Text.PlainText
            font: root.font
            color: internal.fgColor
            elide: Text.ElideRight

            ToolTip {
                text: descriptionText.text
                textFormat: Text.PlainText
                visible: descriptionText.truncated && root.hovered
            }
        }
    }
    // qmllint enable unqualified

    // On a disabled row only: keeps its clicks from the list, so that they
    // neither choose the row nor close the list.
    MouseArea {
        anchors.fill: parent
        enabled: !root.enabled
    }

    QtObject {
        id: internal

        readonly property color fgColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (root.highlighted)
                return Palettes.neutral100
            if (root.active)
                return Palettes.accent500
            return Palettes.neutral300
        }

        readonly property color bgColor: root.highlighted ? Palettes.neutral500 : Palettes.neutral600
    }
}
