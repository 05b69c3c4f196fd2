import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Style 1.0
import Nv.ColorEditors 1.0
import Nv.QmlUtils 1.0

// A gradient band over a strip of stop handles, on its own gradient model.
// A click on the strip adds a stop between two others, a handle is dragged
// between its neighbours, deleted by its button and selected by a press;
// the selected handle is recoloured through its applyColor.
Item {
    id: root

    property alias gradient: gradientModel.gradient
    readonly property GradientStopHandle activeHandle: internal.activeHandle
    property bool handlesVisible: false

    function selectHandle(index: int) {
        if (index < 0 || index >= internal.handles.length)
            return
        internal.select(internal.handles[index])
    }

    function deselectHandle() {
        internal.activeHandle = null
    }

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    GradientModel {
        id: gradientModel

        onModelReset: internal.actualizeHandles()
    }

    ColumnLayout {
        id: layout

        spacing: 0

        GradientView {
            objectName: "gradientView"
            Layout.preferredWidth: internal.gradientViewImplicitWidth
            Layout.preferredHeight: internal.gradientViewImplicitHeight
            gradient: gradientModel.gradient
        }

        MouseArea {
            id: strip

            objectName: "handleStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: root.handlesVisible ? internal.handleImplicitHeight : 0
            onClicked: (mouse) => internal.tryAddHandle(mouse.x)
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: handleComponent

        GradientStopHandle {
            id: handle

            relativeX: 0
            handleAreaRect: Qt.rect(0, 0, strip.width, strip.height)
            isActive: internal.activeHandle === handle
            visible: root.handlesVisible
        }
    }

    // qmllint enable unqualified

    Component {
        id: watcherComponent

        ModelDataWatcher {
            watchedRole: "colorRole"
        }
    }

    QtObject {
        id: internal

        property var handles: []
        property GradientStopHandle activeHandle: null

        readonly property int gradientViewImplicitWidth: 348
        readonly property int gradientViewImplicitHeight: 48
        readonly property int handleImplicitWidth: 14
        readonly property int handleImplicitHeight: 15
        readonly property int maxHandleCount: 7

        function actualizeHandles() {
            activeHandle = null
            // Destroyed later: until then they write nothing and show nothing.
            for (const handle of handles) {
                handle.index = -1
                handle.visible = false
                handle.destroy()
            }
            const created = []
            for (let row = 0; row < gradientModel.rowCount(); ++row) {
                const handle = handleComponent.createObject(strip, {
                    index: row,
                    color: ModelUtils.getData(gradientModel, row, "colorRole"),
                    relativeX: ModelUtils.getData(gradientModel, row, "timeRole")
                })
                watchHandle(handle)
                handle.pressed.connect(() => onHandlePressed(handle))
                handle.relativeXChanged.connect(() => writeTime(handle))
                handle.applyColorRequested.connect((color) => writeColor(handle, color))
                handle.deleteClicked.connect(() => deleteHandle(handle))
                created.splice(row, 0, handle)
            }
            for (let i = 0; i < created.length; ++i) {
                created[i].index = i
                created[i].deleteAvailable = i > 0 && i < created.length - 1
            }
            handles = created
        }

        function watchHandle(handle: GradientStopHandle) {
            const watcher = watcherComponent.createObject(handle, {
                watchedModel: gradientModel,
                watchedRow: Qt.binding(() => handle.index),
                enabled: Qt.binding(() => handle.index >= 0)
            })
            watcher.valueChanged.connect(() => {
                if (watcher.value !== undefined)
                    handle.color = watcher.value
            })
        }

        function select(handle: GradientStopHandle) {
            activeHandle = null
            activeHandle = handle
        }

        function isInPlace(handle: GradientStopHandle): bool {
            const found = handle.index >= 0 && handle.index < handles.length ? handles[handle.index] : null
            if (found !== handle) {
                console.warn("Invalid order!", handle.index, "handle must be", handle, "not", found)
                console.assert(false, "the handle is not at its index")
                return false
            }
            return true
        }

        function onHandlePressed(handle: GradientStopHandle) {
            select(handle)
            if (isInPlace(handle))
                handle.dragRect = getDragRect(handle)
        }

        // The bounds of the handle's centre: the ends stay put, an inner
        // stop keeps 15 from each neighbour.
        function getDragRect(handle: GradientStopHandle): rect {
            const i = handle.index
            const width = handleImplicitWidth
            if (i === 0 || i === handles.length - 1)
                return Qt.rect(handle.x + width / 2, handle.y, handle.x + width / 2, handle.y)
            return Qt.rect(handles[i - 1].x + 1.5 * width + 1, handle.y, handles[i + 1].x - 0.5 * width - 1, handle.y)
        }

        function writeTime(handle: GradientStopHandle) {
            if (handle.index === -1)
                return
            ModelUtils.setData(gradientModel, handle.index, "timeRole", handle.relativeX)
        }

        function writeColor(handle: GradientStopHandle, color: color) {
            if (handle.index === -1)
                return
            ModelUtils.setData(gradientModel, handle.index, "colorRole", color)
        }

        function deleteHandle(handle: GradientStopHandle) {
            if (handle.index === -1)
                return
            gradientModel.deletePoint(handle.index)
        }

        // Passes over a pair whose handles both lie within a handle's width
        // of the click; the first pair it does not pass over takes the stop.
        function tryAddHandle(x: real) {
            if (handles.length >= maxHandleCount || strip.width === 0)
                return
            for (let i = 0; i + 1 < handles.length; ++i) {
                const left = handles[i].x + handleImplicitWidth / 2
                const right = handles[i + 1].x + handleImplicitWidth / 2
                if (x <= left + handleImplicitWidth && x >= right - handleImplicitWidth)
                    continue
                gradientModel.addPoint(x / strip.width)
                return
            }
        }
    }
}
