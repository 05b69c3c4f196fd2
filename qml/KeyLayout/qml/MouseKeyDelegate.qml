import QtQuick
import Nv.KeyLayout 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// The small tile of one mouse button: its bound text or icon, a cross for a
// button that cannot be rebound, a border for selection or lock, a tint for
// selection and hover of a button without content. Draws only.
Item {
    id: root

    required property var keyContent
    required property int keyContentType
    required property bool isSelected
    required property bool isHighlighted

    implicitWidth: 24
    implicitHeight: 24

    QtObject {
        id: internal

        readonly property bool isRemapLocked: root.keyContentType === KeyLayoutModel.Disabled
        readonly property bool hasContent: !!root.keyContent
        readonly property color keyBorderColor: isRemapLocked ? Palettes.neutral600
                                              : root.isSelected ? Palettes.accent500 : "transparent"
        readonly property color keyBgColor: hasContent || isRemapLocked ? "transparent"
                                          : root.isSelected ? Palettes.accent500
                                          : root.isHighlighted ? Palettes.neutral00 : "transparent"
        readonly property color keyFgColor: root.isSelected || root.isHighlighted ? Palettes.neutral100
                                                                                  : Palettes.neutral300
        readonly property Component contentComponent: isRemapLocked ? disabledContentComponent
                                                    : root.keyContentType === KeyLayoutModel.Text ? textContentComponent
                                                    : root.keyContentType === KeyLayoutModel.Icon ? iconContentComponent
                                                    : null

        function textFont(text: string): font {
            if (text.length <= 1)
                return Fonts.getBodyFont(14, 1)
            if (text.length === 2)
                return Fonts.getBodyFont(12, 1)
            if (text.length === 3)
                return Fonts.getBodyFont(10, 1)
            return Fonts.getBodyFont(8, 1)
        }
    }

    Item {
        id: frame

        anchors.fill: parent

        Rectangle {
            id: background

            objectName: "background"
            anchors.fill: parent
            color: Palettes.neutral800
            radius: 3
            border.color: internal.keyBorderColor
            antialiasing: true

            Rectangle {
                objectName: "tint"
                anchors.fill: parent
                radius: background.radius
                color: internal.keyBgColor
                opacity: 0.3
                antialiasing: true
            }
        }
    }

    Loader {
        objectName: "contentLoader"
        anchors.fill: frame
        active: internal.hasContent || internal.isRemapLocked
        asynchronous: true
        sourceComponent: internal.contentComponent
    }

        Component {
        id: textContentComponent

        Text {
            text: root.keyContent ?? ""
            font: internal.textFont(text)
            color: internal.keyFgColor
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            textFormat: Text.PlainText
        }
    }

    Component {
        id: iconContentComponent

        Item {
            SvgIconImage {
                anchors.fill: parent
                anchors.margins: 2
                source: root.keyContent ?? ""
                sourceSize: Qt.size(20, 20)
                color: internal.keyFgColor
            }
        }
    }

    Component {
        id: disabledContentComponent

        Item {
            id: cross

            Rectangle {
                anchors.centerIn: parent
                width: cross.width * 1.25
                height: background.border.width
                color: Palettes.neutral600
                rotation: 45
            }

            Rectangle {
                anchors.centerIn: parent
                width: cross.width * 1.25
                height: background.border.width
                color: Palettes.neutral600
                rotation: -45
            }
        }
    }
    }
