import QtQuick
import QtQuick.Controls.Basic
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.QmlUtils 1.0

// The style's combo box whose rows may carry an icon, a description, an
// alert with its message and an enabled flag, each from a role named by the
// user; an empty role name turns that feature off. Disabled rows can be
// chosen neither with the mouse nor with a key.
ComboBox {
    id: control

    property string iconSourceRole: ""
    property string descriptionRole: ""
    property string isAlertedRole: ""
    property string alertMessageRole: ""
    property string enabledRole: ""

    delegate: rowComponent

    // qmllint disable unqualified
    Component {
        id: rowComponent

        CustomComboBoxDelegate {
            width: control.width
            leftPadding: control.leftPadding
            rightPadding: control.rightPadding
            active: index === control.currentIndex
            highlighted: index === control.highlightedIndex
            text: model[control.textRole]
            iconSource: control.iconSourceRole.length > 0 ? model[control.iconSourceRole] : ""
            description: control.descriptionRole.length > 0 ? model[control.descriptionRole] : ""
            alertMessage: control.alertMessageRole.length > 0 ? model[control.alertMessageRole] : ""
            isAlerted: control.isAlertedRole.length > 0 ? model[control.isAlertedRole] : false
            enabled: control.enabledRole.length > 0 ? model[control.enabledRole] : true
            font: control.font
        }
    }
    // qmllint enable unqualified

    // qmllint disable deferred-property-id
    contentItem: CustomComboBoxContentItem {
        id: customContentItem

        rightPadding: control.indicator ? control.indicator.width : 0
        text: control.displayText
        font: control.font
        color: internal.fgColor
        iconSource: internal.iconSource(control.currentIndex)
        isAlerted: isAlertedWatcher.value === undefined || isAlertedWatcher.value === null ? false
                                                                                            : isAlertedWatcher.value
        alertMessage: alertedMessageWatcher.value === undefined || alertedMessageWatcher.value === null
                      ? "" : alertedMessageWatcher.value

        ToolTip {
            parent: control
            text: customContentItem.text
            textFormat: Text.PlainText
            visible: customContentItem.truncated && control.hovered
        }
    }
    // qmllint enable deferred-property-id

    // The style's own field text stays a child of the combo box when a
    // subtype replaces the content item; it must not show beside ours.
    Component.onCompleted: {
        for (let i = 0; i < control.children.length; ++i) {
            const child = control.children[i]
            if (child !== control.contentItem && child instanceof Text)
                child.visible = false
        }
    }

    // Keys that would land on a disabled row do nothing; in the open list
    // the highlight passes over disabled rows instead.
    Keys.onPressed: (event) => internal.filterKey(event)
    Keys.onReleased: (event) => internal.filterKeyRelease(event)

    ModelDataWatcher {
        id: isAlertedWatcher

        enabled: control.currentIndex >= 0
        watchedModel: internal.itemModel
        watchedRole: control.isAlertedRole
        watchedRow: control.currentIndex
    }

    ModelDataWatcher {
        id: alertedMessageWatcher

        enabled: control.currentIndex >= 0
        watchedModel: internal.itemModel
        watchedRole: control.alertMessageRole
        watchedRow: control.currentIndex
    }

    QtObject {
        id: internal

        // The watchers take item models only; other models have no alerts.
        readonly property var itemModel: {
            const model = control.model
            if (!model || typeof model !== "object" || !("rowCount" in model))
                return null
            return model
        }

        readonly property color fgColor: {
            if (!control.enabled)
                return Palettes.neutral500
            if (control.down || control.hovered)
                return Palettes.neutral100
            return Palettes.neutral300
        }

        // The functions below carry no type annotations: with them the
        // linter of Qt 6.4 crashes now and then on this document.

        // Read again on a change of the index, the role or the model only.
        function iconSource(index) {
            if (index >= 0 && control.iconSourceRole.length > 0) {
                const value = ModelUtils.getData(control.model, index, control.iconSourceRole)
                return value === undefined || value === null ? "" : value
            }
            return ""
        }

        function isRowEnabled(row) {
            if (control.enabledRole.length === 0)
                return true
            const value = ModelUtils.getData(control.model, row, control.enabledRole)
            return value === undefined || value === null ? true : Boolean(value)
        }

        function rowText(row) {
            const value = control.textAt(row)
            return value === undefined || value === null ? "" : String(value)
        }

        // The row that type-ahead reaches from `start` on, as the combo box
        // itself searches: the next row whose text starts with `text`,
        // ignoring case, wrapping around; with `enabledOnly`, the next
        // enabled one.
        function searchRow(start, text, enabledOnly) {
            const wanted = text.toLowerCase()
            for (let step = 0; step < control.count; ++step) {
                const row = (start + step + control.count) % control.count
                if (!rowText(row).toLowerCase().startsWith(wanted))
                    continue
                if (!enabledOnly || isRowEnabled(row))
                    return row
            }
            return -1
        }

        // The nearest enabled row from `from` on in `direction`, else -1.
        function enabledRowFrom(from, direction) {
            for (let row = from; row >= 0 && row < control.count; row += direction) {
                if (isRowEnabled(row))
                    return row
            }
            return -1
        }

        // Moves the open list's highlight to `row` through the combo box's
        // own stepping, which only highlights while the list is open.
        function highlightRow(row) {
            while (row >= 0 && control.highlightedIndex < row && control.highlightedIndex < control.count - 1)
                control.incrementCurrentIndex()
            while (row >= 0 && control.highlightedIndex > row && control.highlightedIndex > 0)
                control.decrementCurrentIndex()
        }

        // The row that a key would choose or highlight, as the combo box
        // handles it; -2 for a key that chooses no row.
        function targetOf(event, current) {
            switch (event.key) {
            case Qt.Key_Up:
                return current > 0 ? current - 1 : -1
            case Qt.Key_Down:
                return current < control.count - 1 ? current + 1 : -1
            case Qt.Key_Home:
            case Qt.Key_PageUp:
                return control.count > 0 ? 0 : -1
            case Qt.Key_End:
            case Qt.Key_PageDown:
                return control.count - 1
            }
            if (!control.editable && event.text.length > 0 && event.text.trim().length > 0
                    && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)))
                return searchRow(current + 1, event.text, false)
            return -2
        }

        function filterKey(event) {
            if (control.enabledRole.length === 0 || control.count <= 0)
                return
            const open = control.popup.visible
            if (open && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
                if (control.highlightedIndex >= 0 && !isRowEnabled(control.highlightedIndex))
                    event.accepted = true
                return
            }
            const current = open ? control.highlightedIndex : control.currentIndex
            const target = targetOf(event, current)
            if (target === -2 || target === -1 || isRowEnabled(target))
                return
            event.accepted = true
            if (!open)
                return
            // In the open list the highlight moves on to the next enabled row.
            let next = -1
            if (event.key === Qt.Key_Up)
                next = enabledRowFrom(target, -1)
            else if (event.key === Qt.Key_Down)
                next = enabledRowFrom(target, 1)
            else if (event.key === Qt.Key_Home || event.key === Qt.Key_PageUp)
                next = enabledRowFrom(0, 1)
            else if (event.key === Qt.Key_End || event.key === Qt.Key_PageDown)
                next = enabledRowFrom(control.count - 1, -1)
            else
                next = searchRow(current + 1, event.text, true)
            if (next >= 0)
                highlightRow(next)
        }

        function filterKeyRelease(event) {
            if (control.enabledRole.length === 0 || !control.popup.visible)
                return
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                if (control.highlightedIndex >= 0 && !isRowEnabled(control.highlightedIndex))
                    event.accepted = true
            }
        }
    }
}
