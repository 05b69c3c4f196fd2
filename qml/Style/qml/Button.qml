import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Nv.Style 1.0

// The push button: a flat filled box, accent-coloured when highlighted.
T.Button {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    bottomPadding: internal.padding.bottom
    leftPadding: internal.padding.left
    rightPadding: internal.padding.right
    topPadding: internal.padding.top
    spacing: 4
    font: Fonts.button
    display: AbstractButton.TextOnly

    contentItem: Loader {
        sourceComponent: internal.contentItemComponent
    }

    background: Rectangle {
        implicitWidth: internal.implicitBgSize.width
        implicitHeight: internal.implicitBgSize.height
        color: internal.bgColor

        // A hidden button (a tile's remedy, say) takes its colours at once:
        // a fade nobody sees would only draw frames.
        Behavior on color {
            enabled: root.visible

            ColorAnimation { duration: 100 }
        }
    }

    // The pieces of every content; each names the button it belongs to.
    component ButtonText: Text {
        id: buttonText

        required property T.Button button

        text: button.text
        font: button.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Squeezed, the label takes a second line; it is elided only where
        // even that does not hold it.
        wrapMode: Text.WordWrap
        elide: Text.ElideRight

        Behavior on color {
            enabled: buttonText.button.visible

            ColorAnimation { duration: 100 }
        }

        ToolTip {
            visible: buttonText.truncated && buttonText.button.hovered
            text: buttonText.text
        }
    }

    component ButtonIcon: SvgIconImage {
        id: buttonIcon

        required property T.Button button

        source: button.icon.source
        sourceSize: Qt.size(button.icon.width, button.icon.height)

        Behavior on color {
            enabled: buttonIcon.button.visible

            ColorAnimation { duration: 100 }
        }
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: textOnlyComponent

        ButtonText {
            button: root
            color: internal.fgColor
        }
    }

    Component {
        id: iconOnlyComponent

        ButtonIcon {
            button: root
            color: internal.fgColor
        }
    }

    Component {
        id: textBesideIconComponent

        Item {
            implicitWidth: contents.implicitWidth
            implicitHeight: contents.implicitHeight

            RowLayout {
                id: contents

                anchors.fill: parent
                spacing: root.spacing

                ButtonIcon {
                    Layout.alignment: Qt.AlignVCenter
                    button: root
                    color: internal.fgColor
                }
                ButtonText {
                    Layout.alignment: Qt.AlignVCenter
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    button: root
                    color: internal.fgColor
                }
            }
        }
    }

    Component {
        id: textUnderIconComponent

        Item {
            implicitWidth: contents.implicitWidth
            implicitHeight: contents.implicitHeight

            ColumnLayout {
                id: contents

                anchors.fill: parent
                spacing: root.spacing

                ButtonIcon {
                    Layout.alignment: Qt.AlignHCenter
                    button: root
                    color: internal.fgColor
                }
                ButtonText {
                    Layout.fillWidth: true
                    button: root
                    color: internal.fgColor
                }
            }
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property size implicitBgSize: {
            switch (root.display) {
            case AbstractButton.TextOnly:
                return Qt.size(124, 24)
            case AbstractButton.TextBesideIcon:
            case AbstractButton.IconOnly:
            case AbstractButton.TextUnderIcon:
                return Qt.size(0, 0)
            }
            console.assert(false, "Unsupported display enum.")
            return implicitBgSize
        }

        readonly property var padding: {
            switch (root.display) {
            case AbstractButton.TextBesideIcon:
                return { bottom: 4, left: 4, right: 8, top: 4 }
            case AbstractButton.TextOnly:
                return { bottom: 4, left: 8, right: 8, top: 4 }
            case AbstractButton.TextUnderIcon:
                return { bottom: 8, left: 8, right: 8, top: 8 }
            case AbstractButton.IconOnly:
                return { bottom: 0, left: 0, right: 0, top: 0 }
            }
            console.assert(false, "Unsupported display enum.")
            return padding
        }

        readonly property color bgColor: {
            if (!root.enabled)
                return Palettes.neutral600
            if (root.highlighted && root.down)
                return Palettes.accent700
            if (root.highlighted && root.hovered)
                return Palettes.accent400
            if (root.highlighted)
                return Palettes.accent500
            if (root.down)
                return Palettes.neutral600
            if (root.hovered)
                return Palettes.neutral400
            return Palettes.neutral500
        }

        readonly property color fgColor: root.enabled ? Palettes.neutral00 : Palettes.neutral500

        readonly property Component contentItemComponent: {
            switch (root.display) {
            case AbstractButton.TextOnly:
                return textOnlyComponent
            case AbstractButton.IconOnly:
                return iconOnlyComponent
            case AbstractButton.TextBesideIcon:
                return textBesideIconComponent
            case AbstractButton.TextUnderIcon:
                return textUnderIconComponent
            }
            console.assert(false, "Unsupported display enum.")
            return contentItemComponent
        }
    }
}
