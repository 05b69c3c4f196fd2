import QtQuick
import Nv.Core 1.0

// The profiles settings beside the side bar, in a 928-pixel panel, or as
// wide as a smaller window leaves beside the bar.
ScreenOverlay {
    id: root

    required property QtObject model

    // The overlay's loader makes the panel, so it cannot be a bound
    // component; it reads this file's ids all the same.
    // qmllint disable unqualified
    panelComponent: ProfilesSettingsPanel {
        width: Math.min(928, root.width)
        profilesModel: root.model
        onCloseRequested: root.closeRequested()
    }
    // qmllint enable unqualified
}
