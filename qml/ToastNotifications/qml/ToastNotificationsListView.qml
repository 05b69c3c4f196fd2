import QtQuick
import QtQuick.Controls
import Nv.ToastNotifications 1.0

// The live toasts, newest on top, sliding in from the right and out to it.
Item {
    id: root

    required property ToastNotificationsListModel model

    implicitWidth: 368
    implicitHeight: Math.max(44, toastsListView.contentHeight)

    ListView {
        id: toastsListView

        anchors.fill: parent
        clip: true
        spacing: 8
        interactive: false
        model: root.model

        // The linter of Qt 6.4 takes the delegate for a scope of its own and
        // misses the document's ids, which Qt Quick resolves here.
        // qmllint disable unqualified
        delegate: ToastDelegate {
            id: toastDelegate

            width: toastsListView.width
            // Raised by the transitions.
            opacity: 0

            onCloseRequested: root.model.removeToast(toastDelegate.toastId)
        }
        // qmllint enable unqualified

        // Toasts already live when the view is made get no add transition;
        // without this they would stay transparent.
        populate: Transition {
            NumberAnimation { property: "opacity"; to: 1; duration: 250; easing.type: Easing.InQuart }
        }

        add: Transition {
            SequentialAnimation {
                PauseAnimation { duration: 100 }
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; to: 1; duration: 250; easing.type: Easing.InQuart }
                    NumberAnimation { property: "x"; from: 100; duration: 250; easing.type: Easing.OutQuad }
                    NumberAnimation { property: "y"; duration: 250 }
                }
            }
        }

        remove: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; to: 0; duration: 250; easing.type: Easing.InQuad }
                NumberAnimation { property: "x"; to: 50; duration: 250; easing.type: Easing.InQuart }
                NumberAnimation { property: "y"; duration: 250 }
            }
        }

        addDisplaced: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; to: 1; duration: 150 }
                NumberAnimation { property: "x"; to: 0; duration: 150 }
                NumberAnimation { property: "y"; duration: 150 }
            }
        }

        removeDisplaced: Transition {
            SequentialAnimation {
                PauseAnimation { duration: 150 }
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; to: 1; duration: 150 }
                    NumberAnimation { property: "x"; to: 0; duration: 150 }
                    NumberAnimation { property: "y"; duration: 150 }
                }
            }
        }
    }
}
