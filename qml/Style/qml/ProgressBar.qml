import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// A dark track with the indicator kept 2 from its left, top and bottom edges.
T.ProgressBar {
    id: root

    property color color: Palettes.neutral400

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Rectangle {
        color: Palettes.neutral600

        // The indicator.
        Rectangle {
            height: Math.max(0, parent.height - 4)
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            width: internal.indicatorWidth
            color: root.color
        }
    }

    QtObject {
        id: internal

        // The share of the range, held to 0..1: a value outside the range or
        // an empty range never draws past the track or a negative width.
        readonly property real indicatorWidth: {
            const maximumWidth = Math.max(0, root.width - 4)
            const range = root.to - root.from
            if (range <= 0)
                return 0
            const share = Math.min(Math.max((root.value - root.from) / range, 0), 1)
            return maximumWidth * share
        }
    }
}
