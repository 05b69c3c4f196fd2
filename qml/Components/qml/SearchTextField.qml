import QtQuick
import QtQuick.Controls.Basic
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.QmlUtils 1.0

// The one-line search input: a magnifier and "Search..." at rest, a close
// button while focused. The close button only asks (cancelRequested); keys of
// an Alt character code are kept out of the query.
TextField {
    id: root

    signal cancelRequested()

    leftPadding: activeFocus ? internal.padding : internal.iconWidth + 2 * internal.padding
    rightPadding: activeFocus ? internal.iconWidth + 2 * internal.padding : internal.padding
    font: Fonts.body2
    color: Palettes.neutral100
    placeholderText: activeFocus ? "" : qsTr("Search...")
    placeholderTextColor: Palettes.neutral300
    verticalAlignment: Qt.AlignVCenter

    // qmllint disable unqualified
    background: Rectangle {
        implicitHeight: 36
        color: Palettes.neutral600
    }

    cursorDelegate: Rectangle {
        width: root.cursorRectangle.width
        color: Palettes.accent500
        visible: root.activeFocus
    }
    // qmllint enable unqualified

    Keys.onPressed: (event) => hexFilter.processKeyPress(event)
    Keys.onReleased: (event) => hexFilter.processKeyRelease(event)
    // An Alt released elsewhere (Alt+Tab) never reaches the filter.
    onActiveFocusChanged: {
        if (!activeFocus)
            hexFilter.reset()
    }

    SvgIconImage {
        objectName: "searchIcon"
        anchors.left: parent.left
        anchors.leftMargin: internal.padding
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.activeFocus
        source: Assets.icon("other", "search.svg")
        sourceSize: Qt.size(internal.iconWidth, internal.iconWidth)
        color: Palettes.neutral300
    }

    IconButton {
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.rightMargin: internal.padding
        anchors.verticalCenter: parent.verticalCenter
        visible: root.activeFocus
        focusPolicy: Qt.NoFocus
        icon.source: Assets.icon("other", "close.svg")
        onClicked: root.cancelRequested()
    }

    HexCodeInputFilter {
        id: hexFilter
    }

    QtObject {
        id: internal

        readonly property int iconWidth: 20
        readonly property int padding: 8
    }
}
