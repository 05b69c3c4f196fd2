import QtQuick
import QtTest

// Renders the gallery of toasts and notifications on the GL bench to
// notifications-gallery.png in the build folder; any warning while it
// loads and shows fails.
NotificationsCase {
    id: testCase

    name: "Gallery"
    width: 1000
    height: 640

    Loader {
        id: loader
    }

    function toastsShown() {
        const boxes = findAll(loader.item, child => child.objectName === "toastBox")
        return boxes.length === 6 && boxes.every(box => box.parent.opacity === 1 && box.parent.x === 0)
    }

    function test_render() {
        const noExpiry = 3
        bench.addToast(3, noExpiry, "Profile export failed.", true)
        bench.addToast(2, noExpiry, "Kestrel: the battery is running low.", true)
        bench.addToast(1, noExpiry, "You have the latest version. No updates available", true)
        bench.addToast(0, noExpiry, "Your logs have been successfully exported", true)
        bench.addToast(1, noExpiry, "Not closable", false)
        bench.addToast(2, noExpiry, "Macro recording stopped: the key you pressed cannot be recorded, "
                                    + "so the macro ends with the event before it.", true)
        bench.addNotification("New software version", "Version 2.1.0 is available for download.",
                              Qt.resolvedUrl("LinksNotification.qml"))
        bench.addNotification("Firmware update available", "A new firmware can be installed on Kestrel.")
        bench.addNotification("Kestrel updated", "The firmware of Kestrel was updated to version 1.4.2. "
                              + "The device restarted and is ready to use with all of its profiles.")
        bench.clearMessages()
        loader.setSource(Qt.resolvedUrl("../NotificationsGallery.qml"),
                         { toastsModel: bench.toastsModel, notificationsModel: bench.notificationsModel })
        compare(loader.status, Loader.Ready)
        tryVerify(toastsShown, 5000)
        waitForRendering(loader.item)
        verify(bench.grabber.save(loader.item, bench.galleryPath))
        expectNoWarnings("gallery")
    }
}
