pragma Singleton

import QtQml
import QtQuick
import Nv.QmlUtils 1.0

// The font roles. All name the family "Inter", which the fonts below add to
// the application's fonts, so the look never depends on the user's fonts.
// They are added once for the process, over the resources' own bytes: a
// font loader's copy would stay on the heap with the window gone.
QtObject {
    readonly property font h1: getHeaderFont(24, Font.Black, Font.AllUppercase)
    readonly property font h2: getHeaderFont(20, Font.Bold, Font.AllUppercase)
    readonly property font h3: getHeaderFont(16, Font.Bold, Font.AllUppercase)
    readonly property font h4: getHeaderFont(14, Font.Bold, Font.AllUppercase)
    readonly property font h5: getHeaderFont(12, Font.Bold, Font.AllUppercase)
    readonly property font h5_lowercase: getHeaderFont(12, Font.Bold, Font.AllLowercase)

    readonly property font subtitle1: getSubtitleFont(14, Font.MixedCase)
    readonly property font subtitle2: getSubtitleFont(12, Font.AllUppercase)
    readonly property font subtitle3: getSubtitleFont(10, Font.AllUppercase)
    readonly property font subtitle4: getSubtitleFont(8, Font.AllUppercase)

    readonly property font body1: getBodyFont(14, 1.0)
    readonly property font body2: getBodyFont(12, 1.0)
    readonly property font body3: getBodyFont(10, 1.0)
    readonly property font body1_semibold: getBodySemiBoldFont(14, 1.0)
    readonly property font body2_semibold: getBodySemiBoldFont(12, 1.0)
    readonly property font body3_semibold: getBodySemiBoldFont(10, 1.0)

    readonly property font hyperlink: getHyperlinkFont(12)
    readonly property font button: getButtonFont(12)

    readonly property ResourceFont fontLoader: ResourceFont {
        source: "qrc:/qt/qml/Nv/Style/assets/fonts/Inter.ttf"
    }

    // Qt 6.4 reads the variable font as its default instance only, so the
    // heavier weights come from static faces of the same family.
    readonly property QtObject internal: QtObject {
        readonly property ResourceFont semiBold: ResourceFont {
            source: "qrc:/qt/qml/Nv/Style/assets/fonts/Inter-SemiBold.otf"
        }
        readonly property ResourceFont bold: ResourceFont {
            source: "qrc:/qt/qml/Nv/Style/assets/fonts/Inter-Bold.otf"
        }
        readonly property ResourceFont black: ResourceFont {
            source: "qrc:/qt/qml/Nv/Style/assets/fonts/Inter-Black.otf"
        }
    }

    function getHeaderFont(pixelSize, weight, capitalization) {
        return Qt.font({ family: "Inter", capitalization: capitalization, pixelSize: pixelSize, weight: weight })
    }

    function getSubtitleFont(pixelSize, capitalization) {
        return Qt.font({ family: "Inter", capitalization: capitalization, pixelSize: pixelSize,
                         weight: Font.DemiBold })
    }

    function getBodyFont(pixelSize, scale) {
        return Qt.font({ family: "Inter", pixelSize: pixelSize * scale, weight: Font.Normal })
    }

    function getBodySemiBoldFont(pixelSize, scale) {
        return Qt.font({ family: "Inter", pixelSize: pixelSize * scale, weight: Font.DemiBold })
    }

    function getHyperlinkFont(pixelSize) {
        return Qt.font({ family: "Inter", underline: true, pixelSize: pixelSize, weight: Font.Normal })
    }

    function getButtonFont(pixelSize) {
        return Qt.font({ family: "Inter", pixelSize: pixelSize, weight: Font.Normal })
    }
}
