import QtQuick
import QtQuick.Layouts
import Nv.Core 1.0
import Nv.FramelessWindow 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The frameless main window: the caption strip above the content area. The
// content lives only while the window is visible, so a window hidden to the
// tray holds no screens or popups. Only the windowed geometry is stored.
FramelessWindow {
    id: root

    property alias contentComponent: contentLoader.sourceComponent
    // Shadows the window's own item on purpose: dialogs blur this one and
    // leave the title bar sharp.
    readonly property Item contentItem: contentArea

    visible: true
    minimumWidth: 1360
    minimumHeight: 864
    title: qsTr("Tavrin")
    color: Palettes.neutral800

    titleBarHeight: titleBar.height
    // The linter takes the bar's item list for another list type.
    // qmllint disable
    titleBarItems: titleBar.buttons
    // qmllint enable

    onXChanged: root.saveValue("x", root.x)
    onYChanged: root.saveValue("y", root.y)
    onWidthChanged: root.saveValue("width", root.width)
    onHeightChanged: root.saveValue("height", root.height)


    function handleMaximize() {
        root.toggleMaximized()
    }

    function loadSettings() {
        if (contentArea.Window.visibility !== Window.Windowed)
            return
        // Onto a present screen: a stored place may be on one that is gone
        // or smaller, and the first start's may not fit a small screen.
        const placed = root.fitToScreen(Qt.rect(internal.storedNumber("x", 200), internal.storedNumber("y", 200),
                                                internal.storedNumber("width", 1360),
                                                internal.storedNumber("height", 864)),
                                        Qt.size(1360, 864))
        root.setFittedGeometry(placed)
    }

    function saveValue(key, value) {
        if (internal.isSaveGeomertyBlocked)
            return
        // What one change of the window's geometry replaced.
        if (!internal.changeOpen && internal.numberOf(settings.value(key)) !== value) {
            internal.changeOpen = true
            internal.beforeChange = internal.storedGeometry()
            // qmllint disable
            Qt.callLater(internal.closeChange)
            // qmllint enable
        }
        settings.setValue(key, value)
    }

    function saveSettings() {
        if (internal.isSaveGeomertyBlocked)
            return
        root.saveValue("x", root.x)
        root.saveValue("y", root.y)
        root.saveValue("width", root.width)
        root.saveValue("height", root.height)
    }

    QtObject {
        id: internal

        // Read through the attached object: the window type's own property
        // is of a later revision than its module.
        readonly property int visibility: contentArea.Window.visibility
        readonly property bool isMaximized: visibility === Window.Maximized
        readonly property bool isSaveGeomertyBlocked: visibility !== Window.Windowed || root.isWindowInSizeMove
        readonly property bool compositorSizes: Qt.platform.pluginName.startsWith("wayland")
        property int lastVisibility: Window.Hidden
        // qmllint disable unqualified
        readonly property string settingsFile: PathUtils.fromUrl(appSettingsLocation)
        // qmllint enable unqualified

        onIsSaveGeomertyBlockedChanged: root.saveSettings()

        // The stored geometry before the latest change the window's was
        // stored for, and whether that change is still being stored.
        property var beforeChange: null
        property bool changeOpen: false

        // The keys whose stored value was refused, each named once in the log.
        property var refusedKeys: ({})

        function numberOf(stored) {
            return typeof stored === "number" || (typeof stored === "string" && stored !== "") ? Number(stored) : NaN
        }

        // A value that is no number (a hand-edited file) counts as missing.
        function storedNumber(key, fallback) {
            const value = internal.numberOf(settings.value(key, fallback))
            if (isFinite(value))
                return value
            if (!internal.refusedKeys[key]) {
                internal.refusedKeys[key] = true
                console.warn("Stored window " + key + " is no number, read as absent")
            }
            return fallback
        }

        function storedGeometry() {
            return [internal.numberOf(settings.value("x")), internal.numberOf(settings.value("y")),
                    internal.numberOf(settings.value("width")), internal.numberOf(settings.value("height"))]
        }

        // Once the change's keys are all stored.
        function closeChange() {
            internal.changeOpen = false
        }

        // A window manager that sizes the window maximised before it tells
        // the state (xfwm4's own keys) had that size stored as the user's,
        // which the restore would give back: the stored one it replaced
        // comes back.
        function takeBackMaximisedSize() {
            const before = internal.beforeChange
            const shown = [root.x, root.y, root.width, root.height]
            if (internal.compositorSizes || !before || before.some(value => !isFinite(value))
                    || internal.storedGeometry().some((value, index) => value !== shown[index]) || !root.fillsItsArea())
                return
            console.info("The maximised geometry " + shown + " was stored as the window's own; " + before
                         + " stored again")
            internal.beforeChange = null
            settings.setValue("x", before[0])
            settings.setValue("y", before[1])
            settings.setValue("width", before[2])
            settings.setValue("height", before[3])
        }
    }

    // The window's own signals of later revisions than the module's.
    Connections {
        target: root

        function onVisibilityChanged() {
            const mapped = internal.lastVisibility !== Window.Hidden
            internal.lastVisibility = contentArea.Window.visibility
            if (contentArea.Window.visibility === Window.Maximized)
                internal.takeBackMaximisedSize()
            // A Wayland compositor sizes a maximised window and gives the
            // restored one its size back itself; a size set before its answer
            // to a restore breaks the protocol. A window it has not mapped yet
            // takes the stored size.
            if (internal.compositorSizes && mapped)
                return
            root.loadSettings()
        }

        // No close while a macro is being recorded.
        function onClosing(close) {
            // qmllint disable unqualified
            close.accepted = !coreModel.macroRecordingModel.recordingActive
            // qmllint enable unqualified
        }
    }

    // Read and written through the program's settings, which screen what the
    // file holds and tell a write that fails.
    StoredSettings {
        id: settings

        objectName: "windowSettings"
        fileName: internal.settingsFile
        category: "MainWindow"

        Component.onCompleted: root.loadSettings()
        Component.onDestruction: root.saveSettings()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            id: titleBar

            objectName: "titleBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            isMaximized: internal.isMaximized
            onMinimizeRequested: root.minimize()
            onMaximizeToggled: root.handleMaximize()
            onCloseRequested: root.close()
        }

        Item {
            id: contentArea

            objectName: "contentArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                anchors.fill: parent
                color: Palettes.neutral800
            }

            Loader {
                id: contentLoader

                objectName: "contentLoader"
                anchors.fill: parent
                active: root.visible
            }
        }
    }
}
