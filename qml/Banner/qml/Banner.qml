import QtQuick
import QtQuick.Layouts
import Nv.Banner 1.0
import Nv.Components 1.0
import Nv.Style 1.0

// The banner model's current banner: a click opens its link, a new banner
// fades in over the last one, the pointer on it holds the switching, and
// the arrows step back and forth while there is more than one.
Item {
    id: root

    required property BannerModel model

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    component ArrowButton: IconButton {
        id: arrowButton

        icon.width: 24
        icon.height: 24
        background: Rectangle {
            border.width: 1
            border.color: Palettes.neutral600
            color: arrowButton.hovered ? Palettes.neutral500 : Palettes.neutral800
        }
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: "black"
    }

    Image {
        id: image

        objectName: "bannerImage"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: internal.capped(root.model.imageSource)
        sourceSize: internal.pictureSize
        onSourceChanged: internal.animateSourceChange()

        MouseArea {
            objectName: "bannerArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            hoverEnabled: true
            onContainsMouseChanged: internal.hold(containsMouse)
            onClicked: root.model.openTarget()
        }
    }

    Image {
        id: fadeOutImage

        objectName: "fadeOutImage"
        anchors.fill: parent
        fillMode: image.fillMode
        sourceSize: internal.pictureSize
        opacity: 0
    }

    PropertyAnimation {
        id: fadeOutAnimation

        objectName: "fadeOutAnimation"
        target: fadeOutImage
        property: "opacity"
        from: 1
        to: 0
        duration: 500
    }

    RowLayout {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.bottomMargin: 24
        spacing: 16

        ArrowButton {
            id: previousButton

            objectName: "previousButton"
            visible: root.model.previousAvailable
            icon.source: Assets.icon("arrows", "left.svg")
            onClicked: root.model.previous()
        }

        ArrowButton {
            id: nextButton

            objectName: "nextButton"
            visible: root.model.nextAvailable
            icon.source: Assets.icon("arrows", "right.svg")
            onClicked: root.model.next()
        }
    }

    QtObject {
        id: internal

        property url previousImage
        // This view holds the model's switching.
        property bool holding: false
        // Pictures come from the banner server: decoded at the banner's
        // size, not their own, and refused undecoded beyond the reader's
        // cap. Without a size yet, at their own.
        readonly property var pictureSize: root.width > 0 && root.height > 0
                                           ? Qt.size(Math.ceil(root.width), Math.ceil(root.height)) : undefined

        function capped(picture: url): string {
            const text = String(picture)
            return text === "" ? "" : "image://cappedpicture/" + encodeURIComponent(text)
        }

        // The banner just left, drawn over the new one, fades out. A fade
        // under way goes on from where it is with the newer banner left.
        // The first banner has none to fade: drawing half a second of frames
        // of nothing would only keep the window busy at start.
        function animateSourceChange() {
            const left = previousImage
            previousImage = root.model.imageSource
            if (String(left) === "" && !fadeOutAnimation.running)
                return
            fadeOutImage.source = capped(left)
            fadeOutAnimation.start()
        }

        function hold(on) {
            if (on === holding)
                return
            holding = on
            if (on)
                root.model.suspend()
            else
                root.model.resume()
        }
    }

    // A view that goes under the pointer gets no leave: the model would stay
    // held for good.
    Component.onDestruction: internal.hold(false)
}
