import QtQuick
import QtTest
import Nv.FwUpdate 1.0
import Nv.Style 1.0

// Renders Nv.FwUpdate on the GL bench to fwupdate-gallery.png in the build
// folder: the version view with one MCU and with three, the popup during an
// installation, after success and after a failed download, and the three
// notification delegates; any warning fails.
FwUpdateCase {
    id: testCase

    name: "Gallery"
    width: 1040
    height: 980

    Component {
        id: viewComponent

        FwVersionView {
            width: 348
            // qmllint disable unqualified
            fwUpdateModel: bench.model
            // qmllint enable unqualified
        }
    }

    Component {
        id: popupComponent

        FwUpdatePopup {
            // qmllint disable unqualified
            model: bench.model.popupModel
            // qmllint enable unqualified
        }
    }

    Component {
        id: loaderComponent

        Loader {
            width: 456
        }
    }

    Image {
        id: shot

        visible: false
    }

    property var pieces: []

    // What `item` shows, as a picture file.
    function snapshot(item, name) {
        const file = grabName("gallery-" + name)
        verify(bench.grabber.save(item, file))
        return "file://" + file
    }

    function test_gallery() {
        const row = createTemporaryObject(rowComponent, testCase)
        bench.setVersions([{ mcu: "Main", current: "1.12.0", available: "1.13.0" }])
        bench.setState(FwUpdateModel.ReadyToInstallNewVersion)
        const single = createTemporaryObject(viewComponent, row.viewsColumn)
        const multiHolder = createTemporaryObject(holderComponent, row.viewsColumn)
        waitForRendering(single)
        const singlePicture = snapshot(single, "single")
        single.visible = false
        bench.setVersions([{ mcu: "Main", current: "1.12.0", available: "1.13.0" },
                           { mcu: "NumpadModule", current: "1.4.0" },
                           { mcu: "MediaModule", current: "100.0.0" }])
        bench.setState(FwUpdateModel.Updating)
        const multi = createTemporaryObject(viewComponent, row.viewsColumn)
        waitForRendering(multi)
        const multiPicture = snapshot(multi, "multi")
        multi.visible = false

        const popupPictures = []
        for (const step of [[FwUpdatePopupModel.Installation, "Firmware Installation", 0.37],
                            [FwUpdatePopupModel.SuccessfulCompletion, "Complete successfully", 1.0],
                            [FwUpdatePopupModel.DownloadFailed,
                             "Update failed. Please check Internet Connection and restart the update.", 0.6]]) {
            bench.setPopup(step[0], step[1], step[2])
            const popup = createTemporaryObject(popupComponent, testCase)
            popup.open()
            tryCompare(popup, "opened", true)
            waitForRendering(popup.contentItem)
            popupPictures.push(snapshot(popup.contentItem.parent, "popup-" + step[0]))
            popup.close()
            tryCompare(popup, "visible", false)
            popup.destroy()
        }

        const delegatePictures = []
        for (const kind of ["available", "required", "installed"]) {
            const loader = createTemporaryObject(loaderComponent, testCase)
            const model = bench.notificationModel(kind)
            loader.setSource(model.componentUrl, { model: model })
            tryCompare(loader, "status", Loader.Ready)
            waitForRendering(loader.item)
            delegatePictures.push(snapshot(loader.item, "delegate-" + kind))
            loader.visible = false
        }
        multiHolder.destroy()
        row.pictures = [singlePicture, multiPicture].concat(popupPictures).concat(delegatePictures)
        tryVerify(() => row.ready)
        waitForRendering(row)
        verify(bench.grabber.save(row, bench.galleryPath))
    }

    Component {
        id: holderComponent

        Item {}
    }

    Component {
        id: rowComponent

        Rectangle {
            id: board

            property alias viewsColumn: viewsColumn
            property var pictures: []
            readonly property bool ready: pictures.length > 0 && images.count === pictures.length
                                          && Array.from({ length: images.count }, (_, i) => images.itemAt(i))
                                                 .every(image => image && image.status === Image.Ready)

            width: testCase.width
            height: testCase.height
            color: Palettes.neutral900

            Column {
                id: viewsColumn

                visible: board.pictures.length === 0
            }

            Flow {
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16

                Repeater {
                    id: images

                    model: board.pictures

                    Image {
                        required property string modelData

                        source: modelData
                    }
                }
            }
        }
    }
}
