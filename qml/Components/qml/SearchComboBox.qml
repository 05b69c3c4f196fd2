import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.QmlUtils 1.0

// A combo box whose drop-down can be searched. A filtering proxy stands
// between the caller's model and the inner combo box; the caller only ever
// sees rows of its own unfiltered model.
Item {
    id: root

    property alias model: searchModel.sourceModel
    property alias currentIndex: internal.currentIndex
    readonly property alias currentText: internal.currentText
    readonly property alias currentValue: internal.currentValue
    property alias textRole: control.textRole
    property alias valueRole: control.valueRole
    property alias iconSourceRole: control.iconSourceRole
    property alias descriptionRole: control.descriptionRole
    required property var filterRoleNames
    property alias matchPolicy: searchModel.matchPolicy
    property alias contentItem: control.contentItem
    property alias background: control.background
    property alias indicator: control.indicator
    property alias down: control.down
    readonly property alias hovered: control.hovered

    signal activated(int index)

    implicitWidth: control.implicitWidth
    implicitHeight: control.implicitHeight

    SearchProxyModel {
        id: searchModel

        objectName: "searchModel"
        filterRoleNames: root.filterRoleNames
    }

    CustomComboBox {
        id: control

        objectName: "innerComboBox"
        anchors.fill: parent
        model: searchModel
        displayText: root.currentIndex < 0 ? qsTr("Select") : root.currentText
        onActivated: (index) => root.activated(internal.sourceRow(index))

        Binding {
            control.currentIndex: searchPopup.searchActive ? -1 : internal.proxyRow(root.currentIndex)
        }

        // qmllint disable deferred-property-id
        popup: SearchComboBoxPopup {
            id: searchPopup

            // Above the field near the window's bottom, as the style's list;
            // a search keeps it on the side it opened on, next to the field.
            property var keptAbove: undefined
            readonly property var placement: control.listPlacement(searchPopup, searchPopup.implicitContentHeight,
                                                                   searchPopup.keptAbove)

            y: placement.y
            width: control.width
            height: placement.height
            model: searchPopup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            font: control.font
            onSearchActiveChanged: searchPopup.keptAbove = searchPopup.searchActive ? searchPopup.placement.above
                                                                                    : undefined
            onSearchRequested: (query) => searchModel.filterString = query
        }
        // qmllint enable deferred-property-id
    }

    QtObject {
        id: internal

        property int currentIndex: -1
        // Rows the caller's model lacks (out of range, no model) give
        // nothing here rather than a warning of the model helpers.
        readonly property string currentText: {
            if (!sourceRowValid(currentIndex) || control.textRole === "")
                return ""
            const text = ModelUtils.getData(searchModel.sourceModel, currentIndex, control.textRole)
            return text === undefined || text === null ? "" : String(text)
        }
        readonly property var currentValue: {
            if (!sourceRowValid(currentIndex) || control.valueRole === "")
                return undefined
            return ModelUtils.getData(searchModel.sourceModel, currentIndex, control.valueRole)
        }

        // Re-read when the caller's rows come and go.
        property int sourceRevision: 0

        function sourceRowCount() {
            const source = searchModel.sourceModel
            return source ? source.rowCount() : 0
        }

        function sourceRowValid(row) {
            void sourceRevision
            return !!searchModel.sourceModel && row >= 0 && row < sourceRowCount()
        }

        function proxyRowValid(row) {
            void sourceRevision
            return !!searchModel.sourceModel && row >= 0 && row < searchModel.rowCount()
        }

        function sourceRow(row) {
            if (!proxyRowValid(row))
                return -1
            return ModelUtils.mappedToSourceRow(searchModel, row)
        }

        function proxyRow(row) {
            if (!sourceRowValid(row) || row > searchModel.rowCount())
                return -1
            return ModelUtils.mappedFromSourceRow(searchModel, row)
        }
    }

    Connections {
        target: searchModel.sourceModel
        ignoreUnknownSignals: true

        function onRowsInserted() { ++internal.sourceRevision }
        function onRowsRemoved() { ++internal.sourceRevision }
        function onModelReset() { ++internal.sourceRevision }
        function onLayoutChanged() { ++internal.sourceRevision }
        function onDataChanged() { ++internal.sourceRevision }
    }

    Connections {
        target: searchModel

        function onRowsInserted() { ++internal.sourceRevision }
        function onRowsRemoved() { ++internal.sourceRevision }
        function onModelReset() { ++internal.sourceRevision }
        function onLayoutChanged() { ++internal.sourceRevision }
        function onDataChanged() { ++internal.sourceRevision }
        function onSourceModelChanged() { ++internal.sourceRevision }
    }
}
