import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nv.Style 1.0

// A dark field with the current choice and a chevron; its list opens below
// it on a shadowed panel, or above it near the window's bottom.
T.ComboBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    leftPadding: 12
    rightPadding: 4
    spacing: 8
    font: Fonts.body2
    hoverEnabled: enabled

    displayText: {
        if (count <= 0)
            return qsTr("Empty")
        if (currentIndex < 0)
            return qsTr("Select")
        return currentText
    }

    // Enter opens the closed list as Space does; in the open list it picks.
    Keys.onReleased: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !control.editable
                && !control.popup.visible) {
            control.popup.open()
            event.accepted = true
        }
    }

    // A row of the list; `active` marks the current choice.
    component BasicComboBoxDelegate: ItemDelegate {
        id: root

        required property var model
        required property int index
        required property bool active

        contentItem: rowText

        background: Rectangle {
            implicitHeight: 40
            color: root.highlighted ? Palettes.neutral500 : Palettes.neutral600
        }

        Text {
            id: rowText

            verticalAlignment: Text.AlignVCenter
            text: root.text
            // Rows are names, also typed ones: never markup.
            textFormat: Text.PlainText
            font: root.font
            elide: Text.ElideRight
            color: {
                if (root.active)
                    return Palettes.accent500
                if (root.highlighted)
                    return Palettes.neutral100
                return Palettes.neutral300
            }

            Behavior on color {
                ColorAnimation { duration: 100 }
            }

            ToolTip {
                parent: root
                visible: rowText.truncated && root.hovered
                text: rowText.text
                textFormat: Text.PlainText
            }
        }
    }

    delegate: rowComponent

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: rowComponent

        BasicComboBoxDelegate {
            width: control.width
            leftPadding: control.leftPadding
            rightPadding: control.rightPadding
            active: index === control.currentIndex
            highlighted: index === control.highlightedIndex
            text: model[control.textRole]
            font: control.font
        }
    }
    // qmllint enable unqualified

    indicator: SvgIconImage {
        x: control.width - width - control.rightPadding
        y: (control.availableHeight - height) / 2 + control.topPadding
        source: control.down ? Assets.icon("arrows", "up.svg") : Assets.icon("arrows", "down.svg")
        sourceSize: Qt.size(20, 20)
        color: internal.fgColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    contentItem: fieldText

    Text {
        id: fieldText

        leftPadding: 0
        rightPadding: control.indicator.width + control.spacing
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: internal.fgColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight

        Behavior on color {
            ColorAnimation { duration: 100 }
        }

        ToolTip {
            parent: control
            visible: fieldText.truncated && control.hovered
            text: fieldText.text
            textFormat: Text.PlainText
        }
    }

    background: Rectangle {
        implicitWidth: 216
        implicitHeight: 32
        color: internal.bgColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    // The list is made with the pop-up (its id keeps both from waiting as
    // deferred pieces would): its scroll bar reads its size.
    // qmllint disable deferred-property-id
    popup: Popup {
        id: stylePopup

        readonly property var placement: control.listPlacement(stylePopup, implicitContentHeight)

        y: placement.y
        width: control.width
        height: placement.height
        margins: 16
        padding: 0
        leftInset: 1
        rightInset: 1
        topInset: 1
        bottomInset: 1

        contentItem: ListView {
            id: itemsView

            implicitHeight: contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            // Its own pop-up's visibility, not the combo box's: a subtype's
            // pop-up replaces this one, which Qt still makes, and a list
            // here would take rows of the shared delegate model from it.
            model: stylePopup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex

            ScrollBar.vertical: ScrollBar {
                policy: itemsView.contentHeight > itemsView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: Rectangle {
            color: Palettes.neutral700

            BoxShadow {
                z: -1
                anchors.fill: parent
            }
        }
    }
    // qmllint enable deferred-property-id

    // Where a list of `contentHeight` opens, for this pop-up and a
    // subtype's own: below the field, as tall as the rows down to the
    // window's bottom margin; where they do not fit there and the room above
    // the field is larger, above it, as tall as they fit there. At least one
    // row, which the toolkit puts inside the window when even that finds no
    // room. `keptAbove`, where given, keeps the side a list opened on while
    // its rows change. A y and a height in the field's coordinates, and the
    // side.
    function listPlacement(popup, contentHeight, keptAbove) {
        const below = control.height + 4
        const overlay = Overlay.overlay
        if (!overlay)
            return { y: below, height: contentHeight, above: false }
        const roomBelow = overlay.height - control.mapToItem(overlay, 0, below).y - popup.bottomMargin
        const roomAbove = control.mapToItem(overlay, 0, -4).y - popup.topMargin
        const above = keptAbove === undefined ? contentHeight > roomBelow && roomAbove > roomBelow : keptAbove
        if (above) {
            const height = Math.min(contentHeight, roomAbove)
            return { y: -4 - height, height: height, above: true }
        }
        return { y: below, height: Math.max(Math.min(contentHeight, roomBelow),
                                            Math.min(contentHeight, internal.rowHeight)), above: false }
    }

    QtObject {
        id: internal

        // The rows' height, as their background gives it.
        readonly property int rowHeight: 40

        readonly property color fgColor: {
            if (!control.enabled)
                return Palettes.neutral500
            if (control.down || control.hovered)
                return Palettes.neutral100
            return Palettes.neutral300
        }

        readonly property color bgColor: control.down ? Palettes.neutral500 : Palettes.neutral600
    }
}
