import QtQuick
import Nv.Core 1.0
import Nv.Notifications 1.0

// The notifications in a 504-wide side panel.
ScreenOverlay {
    id: root

    required property NotificationsListModel model

    // The linter of Qt 6.4 takes the panel for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    panelComponent: NotificationsPanel {
        width: 504
        model: root.model
        onCloseRequested: root.closeRequested()
    }
    // qmllint enable unqualified
}
