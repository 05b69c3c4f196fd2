import QtQuick
import QtTest
import Nv.ProductSettings 1.0
import Nv.Style 1.0

// Renders on the GL bench the panel with a mouse's settings, the keyboard
// view with its layout row and the power-saving warning side by side, to
// productsettings-gallery.png in the build folder; any warning fails.
TestCase {
    id: testCase

    name: "Gallery"
    width: 1180
    height: 900
    visible: true
    when: windowShown

    Rectangle {
        id: gallery

        anchors.fill: parent
        color: Palettes.neutral900

        Row {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10

            ProductSettingsPanel {
                id: panel

                width: 380
                height: 880
                // qmllint disable unqualified
                settingsController: bench.controller
                // qmllint enable unqualified
                fwUpdateModel: QtObject {}
            }

            Rectangle {
                width: 380
                height: 880
                color: Palettes.neutral700

                Loader {
                    id: keyboardLoader

                    x: 16
                    y: 24
                    width: 348
                }
            }

            Rectangle {
                id: warningPane

                width: 380
                height: 880
                color: Palettes.neutral700

                Loader {
                    id: warningLoader

                    x: 16
                    y: 24
                    width: 348
                }
            }
        }
    }

    Component {
        id: keyboardComponent

        KeyboardProductSettings {
            // qmllint disable unqualified
            model: bench.keyboardModel()
            // qmllint enable unqualified
        }
    }

    function test_render() {
        bench.clearMessages()
        bench.setDevice("mouse", 2000)
        keyboardLoader.sourceComponent = keyboardComponent
        warningLoader.setSource("qrc:/qt/qml/Nv/ProductSettings/qml/MouseProductSettings.qml",
                                { "model": bench.controller.settingsModel })
        waitForRendering(gallery)
        // The warning of the third pane, opened over the window.
        const dialog = findDialog(warningLoader.item)
        verify(dialog)
        dialog.open()
        tryCompare(dialog, "opened", true)
        waitForRendering(gallery)
        let saved = false
        // qmllint disable unqualified
        const path = bench.galleryPath()
        // qmllint enable unqualified
        verify(testCase.Window.window.contentItem.grabToImage(result => { saved = result.saveToFile(path) }))
        tryVerify(() => saved, 5000)
        dialog.close()
        // qmllint disable unqualified
        verify(bench.warnings().length === 0, bench.warnings().join(" | "))
        // qmllint enable unqualified
    }

    function findDialog(item) {
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i].objectName === "powerSavingModeDialog")
                return item.data[i]
        }
        return null
    }
}
