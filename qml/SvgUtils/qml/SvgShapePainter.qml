import QtQuick
import Nv.SvgUtils

// A picture element's shape that takes taps and hover inside its filled
// outline.
SvgShape {
    id: root

    property alias clicksEnabled: tapHandler.enabled
    property alias hoverEnabled: hoverHandler.enabled
    readonly property alias hovered: hoverHandler.hovered

    signal clicked()
    signal doubleClicked()

    TapHandler {
        id: tapHandler

        onTapped: root.clicked()
        onDoubleTapped: root.doubleClicked()
    }

    HoverHandler {
        id: hoverHandler
    }
}
