import QtQuick
import QtQml.Models
import Nv.DeviceLayout 1.0
import Nv.Mimic 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// The device picture with every lit key and LED in its current colour, fitted
// and centred; dimmed while disabled. The rows exist only while the preview
// can be seen, so frames cost nothing otherwise. Mask rows lie beneath the
// picture, the shapes above it.
Item {
    id: root

    property MimicLightingModel model: null
    // Kept free around the picture.
    property int margins: 0

    implicitWidth: deviceView.implicitWidth
    implicitHeight: deviceView.implicitHeight

    QtObject {
        id: internal

        readonly property bool shown: root.enabled && root.visible && root.Window.window !== null
                                      && root.Window.visibility !== Window.Hidden
                                      && root.Window.visibility !== Window.Minimized

        // Puts the rows that `rows` holds into its group "drawn" when they
        // are of its kind.
        function sortRows(rows, kind: int) {
            const count = rows.items.count
            for (let i = 0; i < count; ++i) {
                const item = rows.items.get(i)
                item.inDrawn = item.model.delegateType === kind
            }
        }
    }

    // The rows of one kind, in their order.
    component Rows: DelegateModel {
        id: rows

        required property int kind
        // Qt 6.4 wraps no component round a delegate in an inline component.
        readonly property Component shapeRow: Component {
            MimicShapeRow {
                xScale: scaleCalc.scale
                yScale: scaleCalc.scale
                xOffset: scaleCalc.xOffset
                yOffset: scaleCalc.yOffset
            }
        }
        readonly property Component maskRow: Component {
            MimicMaskRow {
                xScale: scaleCalc.scale
                yScale: scaleCalc.scale
                xOffset: scaleCalc.xOffset
                yOffset: scaleCalc.yOffset
            }
        }

        model: internal.shown ? root.model : null
        groups: DelegateModelGroup {
            name: "drawn"
        }
        filterOnGroup: "drawn"
        items.onChanged: (removed, inserted) => {
            if (inserted.length > 0)
                internal.sortRows(rows, rows.kind)
        }
        delegate: rows.kind === MimicDelegate.Mask ? maskRow : shapeRow
    }

    ScaleCalculator {
        id: scaleCalc

        objectName: "scaleCalc"
        anchors.fill: parent
        alignment: Qt.AlignVCenter | Qt.AlignHCenter
        originalSize: Qt.size(deviceView.implicitWidth, deviceView.implicitHeight)
        margins: root.margins
    }

    Repeater {
        objectName: "maskRepeater"
        model: Rows {
            kind: MimicDelegate.Mask
        }
    }

    DeviceLayoutView {
        id: deviceView

        anchors.fill: parent
        margins: root.margins
        model: root.model ? root.model.layoutModel : null
    }

    Repeater {
        objectName: "ledRepeater"
        model: Rows {
            kind: MimicDelegate.Svg
        }
    }

    Rectangle {
        objectName: "disabledOverlay"
        anchors.fill: parent
        visible: !root.enabled
        color: Palettes.neutral800
        opacity: 0.8
    }
}
