import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Nv.Components 1.0
import Nv.Style 1.0

// The frame of every dialog: centred over the window, an optional title bar
// with a close button, the dialog's own content, and the window's screen
// content blurred behind it. The close button only asks (closeRequested).
T.Popup {
    id: root

    property alias title: titleLabel.text
    property alias contentComponent: contentLoader.sourceComponent

    signal closeRequested()

    implicitWidth: 480
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 16
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay

    background: Rectangle {
        color: Palettes.neutral800
    }

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        spacing: internal.hasTitleBar ? 8 : 0

        RowLayout {
            Layout.fillWidth: true
            visible: internal.hasTitleBar

            Text {
                id: titleLabel

                Layout.fillWidth: true
                font: Fonts.subtitle1
                color: Palettes.neutral00
                wrapMode: Text.WordWrap
            }

            IconButton {
                id: closeButton

                visible: root.closePolicy !== Popup.NoAutoClose
                icon.source: Assets.icon("other", "close.svg")
                onClicked: root.closeRequested()
            }
        }

        Loader {
            id: contentLoader

            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
    // qmllint enable deferred-property-id

    T.Overlay.modal: backdropComponent
    T.Overlay.modeless: backdropComponent

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: backdropComponent

        // The popup sizes this holder over the whole overlay; the blur inside
        // leaves the window's own title bar free.
        Item {
            id: backdrop

            BackgroundBlurEffect {
                anchors.fill: parent
                anchors.topMargin: internal.titleBarHeight(backdrop.Window.window)
                sourceItem: internal.blurSource(backdrop.Window.window, backdrop.parent)
            }
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property bool hasTitleBar: root.title !== "" || root.closePolicy !== Popup.NoAutoClose

        function titleBarHeight(window) {
            if (!window || window.titleBarHeight === undefined)
                return 0
            return window.titleBarHeight
        }

        // The window's screen content. Where that item also holds the
        // overlay (every window but the main one, whose `contentItem` is the
        // area below its title bar), hiding it for the blur would hide the
        // dialog as well: then there is nothing to blur.
        function blurSource(window, overlay) {
            if (!window || !window.contentItem)
                return null
            for (let item = overlay; item; item = item.parent) {
                if (item === window.contentItem)
                    return null
            }
            return window.contentItem
        }
    }
}
