import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin.TestBench 1.0
import Nv.Components 1.0
import Nv.Style 1.0

// The dialogs and pickers of Nv.Components in telling states: current,
// hovered-looking and disabled cells, the alert kinds, a selected and a
// removable tile, alerted and disabled combo box rows, sliders, a cropped
// picture, an anchored popup, and a confirmation over blurred content.
// The tests render it to dialogs-pickers-gallery.png.
Rectangle {
    id: gallery

    width: 1200
    height: 760
    color: Palettes.neutral800

    readonly property url square: Qt.resolvedUrl("data/square.svg")
    readonly property url other: Qt.resolvedUrl("data/other.svg")
    readonly property bool popupsOpen: anchoredPopup.opened && comboBox.popup.opened && confirmation.opened

    function openPopups() {
        anchoredPopup.open()
        comboBox.popup.open()
        confirmation.open()
    }

    component Caption: Text {
        color: Palettes.neutral300
        font: Fonts.body3
    }

    FakeAssetsModel {
        id: assets

        rows: [
            { assetUrl: "file:///gallery/built-in.png", isRemovable: false,
              previewUrl: bench.quadrantsPicture("gallery-1", 40, 40, "#EE7F00", "#3D8DF5", "#16A163", "#FA5343") },
            { assetUrl: "file:///gallery/selected.png", isRemovable: true,
              previewUrl: bench.quadrantsPicture("gallery-2", 40, 40, "#3D8DF5", "#3D8DF5", "#E1E1E1", "#E1E1E1") },
            { assetUrl: "file:///gallery/user.png", isRemovable: true,
              previewUrl: bench.quadrantsPicture("gallery-3", 40, 40, "#16A163", "#121212", "#121212", "#16A163") },
        ]
    }

    ListModel {
        id: macros

        ListElement { name: "Copy and paste"; alerted: true; message: "Events are missing"; enabled: true; detail: "Ctrl" }
        ListElement { name: "Screenshot"; alerted: false; message: ""; enabled: false; detail: "Disabled" }
        ListElement { name: "Launch terminal"; alerted: false; message: ""; enabled: true; detail: "Alt+T" }
    }

    GridLayout {
        x: 24
        y: 24
        columns: 3
        columnSpacing: 40
        rowSpacing: 16

        Caption { text: "IconButton: rest, highlighted, forced down, disabled" }
        Caption { text: "InfoIcon: info, warning, error" }
        Caption { text: "CustomSlider: enabled, disabled" }

        Row {
            spacing: 16

            IconButton { icon.source: Assets.icon("other", "close.svg") }
            IconButton { icon.source: Assets.icon("other", "plus.svg"); highlighted: true }
            IconButton { icon.source: gallery.square; down: true }
            IconButton { icon.source: gallery.square; enabled: false }
        }

        Row {
            spacing: 16

            InfoIcon { tooltipText: "Information" }
            InfoIcon { iconType: InfoIcon.IconType.Warning; sourceSize: Qt.size(16, 16) }
            InfoIcon { iconType: InfoIcon.IconType.Error; sourceSize: Qt.size(16, 16) }
        }

        Column {
            spacing: 12

            CustomSlider { width: 280; value: 30; from: 0; to: 100; stepSize: 1 }
            CustomSlider { width: 280; value: 70; from: 0; to: 100; enabled: false }
        }

        Caption { text: "ActionsGridView: current cell 1" }
        Caption { text: "AssetsGridView: add tile, built-in, selected, removable" }
        Caption { text: "CroppedImage: the centre of four quadrants" }

        ActionsGridView {
            Layout.preferredWidth: implicitWidth
            model: bench.comboBoxModel([{ value: 0, name: "Volume up", icon: gallery.square },
                                        { value: 1, name: "Play / Pause", icon: gallery.other },
                                        { value: 2, name: "A name too long for its cell", icon: gallery.square },
                                        { value: 3, name: "", icon: "" },
                                        { value: 4, name: "Mute", icon: gallery.other }])
            currentIndex: 1
        }

        AssetsGridView {
            Layout.preferredWidth: 324
            Layout.preferredHeight: 128
            model: assets
            isStatic: false
            currentAssetUrl: "file:///gallery/selected.png"
        }

        CroppedImage {
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            imageSource: bench.quadrantsPicture("gallery-cropped", 64, 64, "#EE7F00", "#3D8DF5", "#16A163", "#FA5343")
            imageCropRect: Qt.rect(0.25, 0.25, 0.5, 0.5)
        }

        Caption { text: "CustomComboBox: alerted current row, open list; disabled box" }
        Caption { text: "AnchoredPopup beside its item" }
        Caption { text: "ConfirmationDialog over blurred content" }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 12

            CustomComboBox {
                id: comboBox

                Layout.preferredWidth: 232
                model: macros
                textRole: "name"
                isAlertedRole: "alerted"
                alertMessageRole: "message"
                enabledRole: "enabled"
                descriptionRole: "detail"
                currentIndex: 0
            }

            Item {
                Layout.preferredHeight: 110
            }

            CustomComboBox {
                Layout.preferredWidth: 232
                model: macros
                textRole: "name"
                currentIndex: 2
                enabled: false
            }
        }

        Rectangle {
            id: popupAnchor

            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            color: Palettes.neutral500

            AnchoredPopup {
                id: anchoredPopup

                title: "Image settings"
                titleHint: "Minimum image size for the device screen is 120x120."
                closePolicy: Popup.NoAutoClose
                contentComponent: Rectangle {
                    implicitWidth: 200
                    implicitHeight: 80
                    color: Palettes.neutral600
                }
            }
        }

        // A screen of its own behind the dialog, blurred as a dialog's
        // backdrop blurs the main window's screen.
        Item {
            id: dialogStage

            Layout.preferredWidth: 400
            Layout.preferredHeight: 250

            Grid {
                id: stageScreen

                anchors.fill: parent
                columns: 6

                Repeater {
                    model: 24

                    Rectangle {
                        required property int index

                        width: dialogStage.width / 6
                        height: dialogStage.height / 4
                        color: index % 2 === 0 ? Palettes.accent500 : Palettes.neutral600

                        Text {
                            anchors.centerIn: parent
                            text: "Screen"
                            color: Palettes.neutral00
                            font: Fonts.subtitle1
                        }
                    }
                }
            }

            BackgroundBlurEffect {
                anchors.fill: parent
                sourceItem: stageScreen
            }

            ConfirmationDialog {
                id: confirmation

                // Placed on the stage instead of over the whole window, and
                // without a backdrop of its own: the stage shows it.
                anchors.centerIn: undefined
                x: 20
                y: (dialogStage.height - height) / 2
                width: 360
                modal: false
                dim: false
                closePolicy: Popup.NoAutoClose
                title: "Remove profile"
                explanationText: "The profile and all its settings are removed. This cannot be undone."
                confirmButtonText: "Remove"
            }
        }
    }
}
