import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Style 1.0

// The picker of image assets: a scrolling grid of tiles over an assets
// model, with an add tile in front unless the set is static. It never sets
// `currentAssetUrl`: every choice leaves as assetSelected and comes back
// through the owner's binding.
Item {
    id: root

    required property var model
    required property url currentAssetUrl
    required property bool isStatic
    property alias columnsCount: assetsGrid.columns

    signal assetSelected(assetUrl: url)

    implicitWidth: 324
    implicitHeight: assetsGrid.implicitHeight

    onCurrentAssetUrlChanged: internal.ensureCurrentAssetVisible()
    Component.onCompleted: internal.ensureCurrentAssetVisible()

    Flickable {
        id: flickableArea

        anchors.fill: parent
        anchors.margins: -internal.externalMargin
        contentWidth: assetsGrid.implicitWidth
        contentHeight: assetsGrid.implicitHeight
        leftMargin: internal.externalMargin
        topMargin: internal.externalMargin
        rightMargin: internal.externalMargin
        bottomMargin: internal.externalMargin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickDeceleration: 1000
        pixelAligned: true
        interactive: contentHeight > height

        ScrollBar.vertical: ScrollBar {
            parent: root
            anchors.top: flickableArea.top
            anchors.right: flickableArea.right
            anchors.bottom: flickableArea.bottom
            anchors.topMargin: internal.externalMargin
            anchors.rightMargin: internal.externalMargin
            anchors.bottomMargin: internal.externalMargin
            visible: flickableArea.interactive
        }

        Grid {
            id: assetsGrid

            spacing: 4
            columns: 8

            Loader {
                active: !root.isStatic
                visible: active
                width: internal.itemWidth
                height: internal.itemWidth
                sourceComponent: addTileComponent
            }

            // qmllint disable unqualified
            Repeater {
                id: itemsRepeater

                model: root.model

                delegate: AssetsGridDelegate {
                    id: tile

                    isSelected: tile.assetUrl === root.currentAssetUrl
                    onSelectRequested: root.assetSelected(tile.assetUrl)
                    onRemoveRequested: internal.removeAsset(tile.assetUrl)
                }
            }
            // qmllint enable unqualified
        }
    }

    // qmllint disable unqualified
    Component {
        id: addTileComponent

        Rectangle {
            color: Palettes.neutral800

            IconButton {
                anchors.centerIn: parent
                icon.source: Assets.icon("other", "plus.svg")
                onClicked: fileDialog.open()
            }
        }
    }
    // qmllint enable unqualified

    FileDialog {
        id: fileDialog

        objectName: "fileDialog"
        title: qsTr("Select Image")
        kind: "picture"
        nameFilters: root.isStatic || !root.model ? [] : root.model.nameFilters
        onFileAccepted: fileUrl => root.model.addAsset(fileUrl)
    }

    Connections {
        target: root.model
        enabled: !root.isStatic
        ignoreUnknownSignals: true

        function onAssetAdded(assetUrl: url) {
            root.assetSelected(assetUrl)
        }
    }

    QtObject {
        id: internal

        readonly property int itemWidth: 36
        readonly property int externalMargin: 2

        // Chooses a replacement first, so that the owner never holds the
        // removed asset: the first row that is another asset, else none.
        function removeAsset(assetUrl: url) {
            let replacement = ""
            const rows = itemsRepeater.count
            for (let row = 0; row < rows; ++row) {
                const candidate = root.model.assetAt(row)
                if (candidate.toString() !== assetUrl.toString()) {
                    replacement = candidate
                    break
                }
            }
            root.assetSelected(replacement)
            root.model.removeAsset(assetUrl)
        }

        function ensureCurrentAssetVisible() {
            if (!root.model)
                return
            const row = root.model.assetRow(root.currentAssetUrl)
            if (row < 0)
                return
            const tile = itemsRepeater.itemAt(row)
            if (!tile)
                return
            const itemTop = tile.y
            const viewTop = flickableArea.contentY + flickableArea.topMargin
            if (itemTop < viewTop) {
                flickableArea.contentY = itemTop - flickableArea.topMargin
                return
            }
            const itemBottom = itemTop + tile.height
            const viewHeight = flickableArea.height - flickableArea.topMargin - flickableArea.bottomMargin
            const viewBottom = viewTop + viewHeight
            if (itemBottom > viewBottom)
                flickableArea.contentY = itemBottom - viewHeight - flickableArea.topMargin
        }
    }
}
