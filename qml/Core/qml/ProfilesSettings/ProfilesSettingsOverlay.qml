import QtQuick
import Nv.Core 1.0

// The profiles settings beside the side bar, in a 928-pixel panel.
ScreenOverlay {
    id: root

    required property QtObject model

    // The overlay's loader makes the panel, so it cannot be a bound
    // component; it reads this file's ids all the same.
    // qmllint disable unqualified
    panelComponent: ProfilesSettingsPanel {
        width: 928
        profilesModel: root.model
        onCloseRequested: root.closeRequested()
    }
    // qmllint enable unqualified
}
