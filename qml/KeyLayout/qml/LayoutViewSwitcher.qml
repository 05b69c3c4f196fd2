import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// A tab per view of the device picture, a thin accent line over the current
// one (none while no view is current). Tabs take Tab focus; Space and Enter
// pick them.
Item {
    id: root

    required property QtObject model

    signal viewSelected(int view)

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    RowLayout {
        id: contentsLayout

        anchors.fill: parent
        spacing: 0

        Repeater {
            model: root.model

            LayoutViewDelegate {
                onClicked: root.viewSelected(valueRole)
            }
        }
    }

    Rectangle {
        objectName: "currentLine"
        anchors.top: parent.top
        x: root.model.currentIndex * internal.delegateWidth
        visible: root.model.currentIndex >= 0
        width: internal.delegateWidth
        height: 1
        color: Palettes.accent500

        Behavior on x {
            NumberAnimation {
                duration: 200
                easing.type: Easing.OutQuad
            }
        }
    }

    QtObject {
        id: internal

        readonly property int delegateWidth: 96
        readonly property int delegateHeight: 64
    }

    component LayoutViewDelegate: ItemDelegate {
        id: delegate

        required property int valueRole
        required property url iconSourceRole

        implicitWidth: internal.delegateWidth
        implicitHeight: internal.delegateHeight
        focusPolicy: Qt.StrongFocus
        activeFocusOnTab: true

        Keys.onReturnPressed: delegate.clicked()
        Keys.onEnterPressed: delegate.clicked()

        background: Rectangle {
            color: delegate.enabled && (delegate.hovered || delegate.visualFocus) ? Palettes.neutral600
                                                                                  : Palettes.neutral800

            Behavior on color {
                ColorAnimation {
                    duration: 100
                }
            }
        }

        contentItem: Item {
            Image {
                anchors.centerIn: parent
                smooth: false
                source: delegate.iconSourceRole
                // Qt Quick adds the screen's pixel ratio to the decode.
                sourceSize: Qt.size(internal.delegateWidth, internal.delegateHeight)
            }
        }
    }
}
