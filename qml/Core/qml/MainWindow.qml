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

        // The keys whose stored value was refused, each named once in the log.
        property var refusedKeys: ({})

        // A value that is no number (a hand-edited file) counts as missing.
        function storedNumber(key, fallback) {
            const stored = settings.value(key, fallback)
            const value = typeof stored === "number" || typeof stored === "string" ? Number(stored) : NaN
            if (isFinite(value))
                return value
            if (!internal.refusedKeys[key]) {
                internal.refusedKeys[key] = true
                console.warn("Stored window " + key + " is no number, read as absent")
            }
            return fallback
        }
    }

    // The window's own signals of later revisions than the module's.
    Connections {
        target: root

        function onVisibilityChanged() {
            const mapped = internal.lastVisibility !== Window.Hidden
            internal.lastVisibility = contentArea.Window.visibility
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
