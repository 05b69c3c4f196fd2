import QtQuick
import Nv.Core 1.0

// The application settings in a 504-wide side panel.
ScreenOverlay {
    id: root

    required property var settingsModel
    required property var swUpdateModel

    // The linter of Qt 6.4 takes the panel for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    panelComponent: AppSettingsPanel {
        width: 504
        settingsModel: root.settingsModel
        swUpdateModel: root.swUpdateModel
        onCloseRequested: root.closeRequested()
    }
    // qmllint enable unqualified
}
