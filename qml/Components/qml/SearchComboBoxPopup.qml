import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The search combo box's drop-down: a search field over the owner's rows.
// It filters nothing itself: it asks (searchRequested) and shows the model
// it is given, or "No results found" while a search finds nothing.
Popup {
    id: root

    property alias model: itemsView.model
    property alias currentIndex: itemsView.currentIndex
    property alias searchActive: internal.searchActive

    signal searchRequested(string query)

    margins: 16
    padding: 0
    leftInset: 1
    rightInset: 1
    topInset: 1
    bottomInset: 1

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        spacing: 2

        SearchTextField {
            id: searchInput

            objectName: "searchInput"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            font: root.font
            onTextEdited: internal.requestSearch()
            onEditingFinished: internal.cancelSearch()
            onCancelRequested: internal.cancelSearch()
        }

        ListView {
            id: itemsView

            objectName: "itemsView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            visible: !internal.searchActive || count > 0

            ScrollBar.vertical: ScrollBar {
                policy: itemsView.contentHeight > itemsView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        Label {
            objectName: "noResultsLabel"
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            visible: internal.searchActive && itemsView.count <= 0
            leftPadding: 12
            rightPadding: 4
            verticalAlignment: Text.AlignVCenter
            text: qsTr("No results found")
            font: root.font
            color: Palettes.neutral300
            background: Rectangle {
                color: Palettes.neutral600
            }
        }
    }
    // qmllint enable deferred-property-id

    // The style's soft shadow, 4 below, as the combo box's list has it.
    background: Rectangle {
        color: Palettes.neutral700

        BoxShadow {
            z: -1
            anchors.fill: parent
        }
    }

    QtObject {
        id: internal

        property bool searchActive: false

        // searchActive turns true before the first query and false only
        // after the empty one: while it is false the owner's filter is empty.
        function requestSearch() {
            searchActive = true
            root.searchRequested(searchInput.text)
        }

        function cancelSearch() {
            root.searchRequested("")
            searchInput.clear()
            itemsView.focus = true
            searchActive = false
        }
    }
}
