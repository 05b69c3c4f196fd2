import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Nv.Components 1.0
import Nv.Style 1.0

// The frame of every dialog: centred over the window, an optional title bar
// with a close button, the dialog's own content, and the window's screen
// content blurred behind it. The close button only asks (closeRequested).
// It takes the keys when it opens: left with the item beneath, which a
// panel's Escape handler is, they would close that panel instead of the
// dialog, by its close policy or not at all. On closing it gives the keys
// back to the item that had them when it opened, where the toolkit would
// leave them on the window's root item.
T.Popup {
    id: root

    property alias title: titleLabel.text
    property alias contentComponent: contentLoader.sourceComponent

    signal closeRequested()

    implicitWidth: 480
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 16
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay

    onAboutToShow: internal.rememberFocus()
    onClosed: internal.giveFocusBack()

    background: Rectangle {
        color: Palettes.neutral800
    }

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        // Where the keys go back when a dialog opened from this one closes
        // after it.
        readonly property Item dialogFocusReturn: internal.focusReturn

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

    Connections {
        target: internal.windowOf()
        enabled: !root.visible

        function onActiveFocusItemChanged() {
            internal.rememberFocus()
        }
    }

    T.Overlay.modal: backdropComponent
    T.Overlay.modeless: backdropComponent

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: backdropComponent

        // The popup sizes this holder over the whole overlay; the blur inside
        // leaves the window's own title bar free, and so does the holder's
        // reach: a modal popup takes the presses its backdrop contains, and
        // the title bar's buttons stay the user's while it is open.
        Item {
            id: backdrop

            containmentMask: blur

            BackgroundBlurEffect {
                id: blur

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
        property Item focusBefore: null
        // Where the keys went back at the last closing.
        property Item focusReturn: null

        function windowOf() {
            return root.parent ? root.parent.Window.window : null
        }

        // A dialog whose content takes the focus when made holds it from
        // the moment it is put on the window, before it is shown: the item
        // that had the keys before is the one noted last while it was closed.
        function rememberFocus() {
            const window = windowOf()
            const focused = window ? window.activeFocusItem : null
            let up = focused
            while (up && up !== root.contentItem.parent)
                up = up.parent
            if (!up)
                focusBefore = focused
        }

        // Only where the focus fell back to a container of that item: one
        // given elsewhere meanwhile stays. An item of a dialog closed since
        // stands for the item that dialog gave the keys back to.
        function giveFocusBack() {
            const window = windowOf()
            let item = focusBefore
            // Dialogs opened from each other in turn make a ring.
            for (let hops = 0; item && !item.visible && hops < 8; ++hops) {
                let up = item
                while (up && up.dialogFocusReturn === undefined)
                    up = up.parent
                item = up ? up.dialogFocusReturn : null
            }
            focusReturn = item && item.visible ? item : null
            if (!window || !focusReturn)
                return
            const focused = window.activeFocusItem
            let up = item
            while (up && up !== focused)
                up = up.parent
            if (!focused || up)
                item.forceActiveFocus()
        }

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
