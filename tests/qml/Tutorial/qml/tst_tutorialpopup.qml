import QtQuick
import QtTest
import Nv.Tutorial 1.0
import Nv.Style 1.0

// The tutorial popup on the GL bench over the real model: the buttons along
// the application tutorial, Escape and a press outside ignored, Skip, the
// German and French texts, its pixels, and the gallery (tutorial-gallery.png).
TestCase {
    id: testCase

    name: "TutorialPopup"
    width: 1200
    height: 860
    visible: true
    when: windowShown

    Component {
        id: popupComponent

        TutorialPopup {
            // qmllint disable unqualified
            model: bench.tutorialModel
            visible: bench.tutorialModel.tutorialAvailable
            // qmllint enable unqualified
        }
    }

    function init() {
        bench.reset()
        bench.useLanguage("en")
        bench.clearMessages()
    }

    function named(item, name) {
        return findChild(item.contentItem, name)
    }

    function makePopup() {
        const popup = createTemporaryObject(popupComponent, testCase)
        verify(popup)
        tryCompare(popup, "opened", true)
        return popup
    }

    function test_buttonsAlongTheTutorial() {
        const popup = makePopup()
        const back = named(popup, "backButton")
        const next = named(popup, "nextButton")
        verify(!back.visible)
        compare(next.text, "Next")
        compare(named(popup, "tutorialTitle").text, "Welcome to Norvane Tavrin!")
        compare(named(popup, "tutorialImage").sourceSize, Qt.size(1050, 528))
        for (let i = 0; i < 3; ++i)
            mouseClick(next)
        verify(back.visible)
        compare(next.text, "Finish")
        mouseClick(back)
        compare(next.text, "Next")
        compare(named(popup, "tutorialTitle").text, "Software Settings")
        mouseClick(next)
        mouseClick(next)
        verify(!popup.visible)
        verify(!bench.tutorialModel.tutorialAvailable)
        compare(bench.warnings(), [])
    }

    function test_escapeAndOutsideIgnored() {
        const popup = makePopup()
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 2, 2)
        verify(popup.opened)
        mouseClick(named(popup, "skipButton"))
        tryCompare(popup, "visible", false)
    }

    function test_languages_data() {
        return [
            { tag: "de", texts: ["Überspringen", "Zurück", "Weiter", "Abschließen"] },
            { tag: "fr", texts: ["Passer", "Retour", "Suivant", "Terminer"] },
        ]
    }

    function test_languages(data) {
        bench.useLanguage(data.tag)
        const popup = makePopup()
        const next = named(popup, "nextButton")
        compare(named(popup, "skipButton").text, data.texts[0])
        compare(next.text, data.texts[2])
        mouseClick(next)
        compare(named(popup, "backButton").text, data.texts[1])
        mouseClick(next)
        mouseClick(next)
        compare(next.text, data.texts[3])
    }

    // The highlighted main button, the dialog's ground and the picture.
    function test_pixels() {
        const popup = makePopup()
        const next = named(popup, "nextButton")
        const image = named(popup, "tutorialImage")
        tryCompare(image, "status", Image.Ready)
        const probe = [
            { item: next, at: [4, next.height / 2], color: Palettes.accent500 },
            { item: popup.contentItem, at: [popup.contentItem.width / 2, image.height + 2], color: Palettes.neutral800 },
        ]
        for (const check of probe) {
            const pos = check.item.mapToItem(testCase, check.at[0], check.at[1])
            tryVerify(() => {
                const color = bench.grabber.colorsAt(testCase, [Qt.point(pos.x, pos.y)])[0]
                return Math.abs(color.r - check.color.r) < 0.02 && Math.abs(color.g - check.color.g) < 0.02
                    && Math.abs(color.b - check.color.b) < 0.02
            }, 5000, `${check.color} at ${pos}`)
        }
    }

    function test_gallery() {
        const popup = makePopup()
        tryCompare(named(popup, "tutorialImage"), "status", Image.Ready)
        verify(bench.grabber.save(testCase, bench.galleryDir + "/tutorial-gallery.png"))
        mouseClick(named(popup, "nextButton"))
        tryCompare(named(popup, "tutorialImage"), "status", Image.Ready)
        verify(bench.grabber.save(testCase, bench.galleryDir + "/tutorial-step2.png"))
        compare(bench.warnings(), [])
    }
}
