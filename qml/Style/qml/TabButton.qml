import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nv.Style 1.0

// A tab of a tab bar: text or icon over a bordered box; neighbouring tabs
// share one 2-wide border line.
T.TabButton {
    id: root

    implicitWidth: Math.max(implicitContentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset)

    display: AbstractButton.TextOnly
    font: Fonts.subtitle3

    contentItem: Loader {
        sourceComponent: internal.contentItemComponent
        opacity: root.enabled ? 1 : 0.5

        Behavior on opacity {
            NumberAnimation { duration: 100 }
        }
    }

    background: Item {
        implicitHeight: internal.backgroundHeight

        Rectangle {
            anchors.fill: parent
            anchors.margins: -internal.borderWidth / 2
            border.width: internal.borderWidth
            border.color: Palettes.neutral800
            color: internal.bgColor

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
    }

    // The two contents; each names the tab it belongs to.
    component ButtonText: Text {
        id: buttonText

        required property T.TabButton tab

        text: tab.text
        font: tab.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Clear of the tab's border: squeezed, the label takes a second line
        // rather than reaching the edges; it is elided only where even that
        // does not hold it.
        leftPadding: 4
        rightPadding: 4
        wrapMode: Text.WordWrap
        elide: Text.ElideRight

        Behavior on color {
            ColorAnimation { duration: 100 }
        }

        ToolTip {
            text: buttonText.text
            visible: buttonText.truncated && buttonText.tab.hovered
        }
    }

    component ButtonIcon: Item {
        id: buttonIcon

        required property T.TabButton tab
        property color color

        implicitWidth: iconImage.implicitWidth
        implicitHeight: iconImage.implicitHeight

        ToolTip {
            text: buttonIcon.tab.text
            visible: buttonIcon.tab.text.length > 0 && buttonIcon.tab.hovered
        }

        SvgIconImage {
            id: iconImage

            anchors.centerIn: parent
            source: buttonIcon.tab.icon.source
            sourceSize: Qt.size(buttonIcon.tab.icon.width, buttonIcon.tab.icon.height)
            color: buttonIcon.color

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: textOnlyComponent

        ButtonText {
            tab: root
            color: internal.fgColor
        }
    }

    Component {
        id: iconOnlyComponent

        ButtonIcon {
            tab: root
            color: internal.fgColor
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property int backgroundHeight: 36
        readonly property int borderWidth: 2

        readonly property color bgColor: {
            if (root.down)
                return Palettes.neutral900
            if (root.hovered && root.enabled)
                return Palettes.neutral600
            if (root.checked)
                return Palettes.neutral800
            return Palettes.neutral700
        }

        readonly property color fgColor: {
            if (root.down)
                return Palettes.neutral200
            if (root.hovered && root.enabled)
                return Palettes.neutral100
            if (root.checked)
                return Palettes.accent500
            return Palettes.neutral300
        }

        readonly property Component contentItemComponent: {
            switch (root.display) {
            case AbstractButton.TextOnly:
                return textOnlyComponent
            case AbstractButton.IconOnly:
                return iconOnlyComponent
            }
            console.assert(false, "Unsupported display enum: " + root.display)
            return null
        }
    }
}
