import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.Illumination 1.0

// The offered effects as a grid of tiles under the "Effects" heading. The
// tile of activeEffect is highlighted, disabled tiles ignore input, and a
// click only reports the tile's effect: the host writes its model.
Item {
    id: root

    property int activeEffect: LightingEffect.Unknown
    property QtObject availableEffectsModel: null
    property alias effectsHint: infoIcon.tooltipText

    signal effectSelected(int effect)

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout

        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            spacing: 8

            Text {
                objectName: "titleText"
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Effects")
                color: Palettes.neutral100
                font: Fonts.subtitle3
            }

            InfoIcon {
                id: infoIcon

                objectName: "infoIcon"
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                visible: tooltipText.length > 0
            }

            Item {
                Layout.fillWidth: true
            }
        }

        Rectangle {
            objectName: "tilesArea"
            Layout.preferredWidth: 348
            Layout.preferredHeight: 120
            color: Palettes.neutral600

            Grid {
                anchors.fill: parent
                anchors.margins: 4
                columns: 4
                spacing: 0

                // qmllint disable unqualified
                Repeater {
                    objectName: "effectsRepeater"
                    model: root.availableEffectsModel

                    EffectDelegate {
                        id: tile

                        required property int effectRole
                        required property bool isEnabledRole

                        objectName: "effect_" + effectRole
                        effect: effectRole
                        enabled: isEnabledRole
                        isActive: effectRole === root.activeEffect
                        onClicked: root.effectSelected(tile.effectRole)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    component EffectDelegate: Rectangle {
        id: delegate

        property int effect: LightingEffect.Unknown
        property bool isActive: false
        readonly property bool hovered: mouseArea.containsMouse
        readonly property color backgroundColor: {
            if (!delegate.enabled)
                return Palettes.neutral600
            if (delegate.hovered)
                return Palettes.neutral700
            if (delegate.isActive)
                return Palettes.neutral800
            return Palettes.neutral600
        }
        readonly property color contentColor: {
            if (!delegate.enabled)
                return Palettes.neutral500
            if (delegate.hovered)
                return Palettes.neutral100
            if (delegate.isActive)
                return Palettes.accent500
            return Palettes.neutral300
        }

        signal clicked

        width: 85
        height: 56
        color: backgroundColor
        // Beyond the mouse: Tab reaches an enabled tile, Space or Enter
        // clicks it, and a thin frame marks the focus.
        activeFocusOnTab: enabled

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
                event.accepted = true
                delegate.clicked()
            }
        }

        Behavior on color {
            ColorAnimation { duration: 100 }
        }

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            SvgIconImage {
                objectName: "effectIcon"
                Layout.alignment: Qt.AlignHCenter
                source: LightingEffectHelpers.getEffectImageSource(delegate.effect)
                sourceSize: Qt.size(20, 20)
                color: delegate.contentColor

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }

            Text {
                id: nameText

                objectName: "effectName"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                horizontalAlignment: Text.AlignHCenter
                // Two lines of it fit the tile.
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                text: LightingEffectHelpers.getEffectName(delegate.effect)
                font: Fonts.body3
                color: delegate.contentColor

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }
        }

        DeferredToolTip {
            anchors.fill: parent
            text: nameText.text
            shown: nameText.truncated && delegate.hovered
        }

        Rectangle {
            objectName: "focusFrame"
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: Palettes.neutral300
            visible: delegate.activeFocus
        }

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
            onClicked: delegate.clicked()
        }
    }

}
