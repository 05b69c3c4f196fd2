import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The crop editor over a test picture, image selectors at rest, checked and
// busy, a panel header and a search combo box filtered to one letter.
Rectangle {
    id: gallery

    required property url picture
    readonly property var searchCombo: combo

    width: 1000
    height: 560
    color: Palettes.neutral800

    ListModel {
        id: letters

        ListElement { name: "Alpha" }
        ListElement { name: "Beta" }
        ListElement { name: "Gamma" }
        ListElement { name: "Delta" }
    }

    ImageCropEditor {
        x: 24
        y: 24
        imageUrl: gallery.picture
        cropRect: Qt.rect(0.2, 0.15, 0.6, 0.6)
        imageSize: Qt.size(324, 243)
    }

    ColumnLayout {
        x: 400
        y: 24
        width: 560
        spacing: 24

        PanelHeader {
            Layout.fillWidth: true
            title: "Illumination"
            toggleVisible: true
            toggleActive: true
        }

        RowLayout {
            spacing: 24

            Repeater {
                model: [{ checked: false, busy: false }, { checked: true, busy: false }, { checked: false, busy: true }]

                ImageSelector {
                    required property var modelData

                    Layout.preferredWidth: 93
                    Layout.preferredHeight: 70
                    checked: modelData.checked
                    isBusy: modelData.busy
                    imageComponent: Image {
                        source: gallery.picture
                        fillMode: Image.PreserveAspectCrop
                    }
                }
            }
        }

        SearchComboBox {
            id: combo

            Layout.preferredWidth: 216
            model: letters
            textRole: "name"
            filterRoleNames: ["name"]
            matchPolicy: 1
            currentIndex: 1
        }
    }
}
