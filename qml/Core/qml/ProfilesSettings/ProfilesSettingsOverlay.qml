import QtQuick
import Nv.Core 1.0

// The profiles settings beside the side bar, in a 928-pixel panel.
ScreenOverlay {
    id: root

    required property QtObject model

    panelComponent: ProfilesSettingsPanel {
        width: 928
        profilesModel: root.model
        onCloseRequested: root.closeRequested()
    }
}
