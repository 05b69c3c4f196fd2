import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0
import "Lookup.js" as Lookup

// The side bar's tool tips and the patch-notes popup follow the language
// switched at run time, nothing made anew.
TestCase {
    id: testCase

    name: "Languages"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: fixtureComponent

        MenuFixture {}
    }

    Component {
        id: popupComponent

        PatchNotesPopup {
            model: bench.patchNotesModel
        }
    }

    function cleanup() {
        bench.useLanguage("")
        bench.reset()
        bench.setApplicationNotes("", [])
    }

    function tipText(button) {
        return Lookup.items(button, c => c.delay !== undefined && c.text !== undefined)[0].text
    }

    function test_switch() {
        const keyboard = bench.plug("Kbd1", "Keyboard")
        bench.setDeviceNotes(keyboard, "1.2", ["Better"])
        const fixture = createTemporaryObject(fixtureComponent, testCase)
        tryVerify(() => Lookup.typeRows(fixture.menu).length === 1)
        const popup = createTemporaryObject(popupComponent, testCase)
        PopupOpener.openPatchNotesForDevice(keyboard, true)
        tryCompare(popup, "opened", true)
        const row = Lookup.typeRows(fixture.menu)[0].item
        const names = ["homeButton", "notificationsButton", "profilesButton", "settingsButton"]
        const texts = {
            "en": { tips: ["Home", "Notifications", "Profiles", "Settings"], type: "Keyboard",
                    title: "Patch notes for Kbd1 version 1.2", cancel: "Cancel", install: "Install now" },
            "de": { tips: ["Startseite", "Benachrichtigungen", "Profile", "Einstellungen"], type: "Tastatur",
                    title: "Patchnotizen für Kbd1, Version 1.2", cancel: "Abbrechen", install: "Jetzt installieren" },
            "fr": { tips: ["Accueil", "Notifications", "Profils", "Paramètres"], type: "Clavier",
                    title: "Notes de mise à jour de Kbd1, version 1.2", cancel: "Annuler",
                    install: "Installer maintenant" },
        }
        for (const language of ["en", "de", "fr"]) {
            verify(bench.useLanguage(language))
            const expected = texts[language]
            compare(names.map(n => tipText(Lookup.byName(fixture.menu, n))), expected.tips, language)
            compare(Lookup.byName(row, "deviceTypeToolTip").text, expected.type, language)
            compare(popup.title, expected.title, language)
            compare(Lookup.byName(popup.contentItem, "cancelButton").text, expected.cancel, language)
            compare(Lookup.byName(popup.contentItem, "installButton").text, expected.install, language)
        }
        // The same row throughout: retranslated, not rebuilt.
        compare(Lookup.typeRows(fixture.menu)[0].item, row)
    }
}
