import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// A searchable list of keys or symbols: the chosen entry in the accent
// colour with a cross that reports activated(-1), else a hint. The chosen
// entry is kept by the caller's list model.
SearchComboBox {
    id: root

    matchPolicy: SearchProxyModel.Contains

    QtObject {
        id: internal

        readonly property string displayText: root.currentIndex >= 0 ? root.currentText : ""
        readonly property bool hasText: displayText.length > 0
        readonly property color fgColor: root.hovered || root.down ? Palettes.neutral100 : Palettes.neutral300
        readonly property color bgColor: {
            if (hasText)
                return Palettes.neutral800
            return root.hovered || root.down ? Palettes.neutral500 : Palettes.neutral600
        }
        // The micro sign has no capital of its own.
        readonly property font textFont: displayText === "\u00B5" ? Fonts.h5_lowercase : Fonts.h5
    }

    contentItem: Item {
        Label {
            objectName: "hintLabel"
            anchors.centerIn: parent
            visible: !internal.hasText
            text: qsTr("Select a key")
            font: Fonts.body3
            color: internal.fgColor
        }

        Item {
            objectName: "chosenZone"
            anchors.fill: parent
            visible: internal.hasText

            Label {
                objectName: "chosenText"
                anchors.centerIn: parent
                text: internal.displayText
                textFormat: Text.PlainText
                font: internal.textFont
                color: Palettes.accent500
                elide: Text.ElideNone
            }

            IconButton {
                objectName: "clearButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                focusPolicy: Qt.NoFocus
                icon.source: Assets.icon("other", "close.svg")
                icon.width: 20
                icon.height: 20
                onClicked: root.activated(-1)
            }
        }
    }

    background: Rectangle {
        objectName: "background"
        implicitWidth: 232
        implicitHeight: 36
        color: internal.bgColor
    }

    indicator: Item {}
}
