import QtQuick
import QtTest
import Nv.Core 1.0

// The window's texts follow the shell's translator at run time, en → de →
// fr, on the same items.
CoreCase {
    id: testCase

    name: "Languages"

    Component {
        id: windowComponent

        MainWindow {
            contentComponent: MainWindowContent {}
        }
    }

    function test_textsFollowTheLanguage() {
        core().inactiveDeviceSessionModel.popupVisible = true
        core().inactiveDeviceSessionModel.errorMessageVisible = true
        const window = createTemporaryObject(windowComponent, null)
        verify(window)
        const content = findNamed(window, "contentLoader").item
        const popup = findNamed(content, "inactiveSessionPopup")
        tryCompare(popup, "opened", true)
        const button = findNamed(popup, "continueButton")
        const error = findNamed(popup, "errorText")
        const registry = findNamed(content, "winRegIssuesPopup")
        const sideBar = ["homeButton", "notificationsButton", "profilesButton", "settingsButton"]
            .map(name => findNamed(content, name))
        const patchNotes = findNamed(content, "patchNotesPopup")

        const expected = [
            { language: "en", title: "Tavrin", popup: "Active Session Warning", button: "Continue",
              error: "Active session detected. Please terminate it to proceed.", reboot: "Reboot",
              sideBar: ["Home", "Notifications", "Profiles", "Settings"], patchNotes: "Patch notes for version " },
            { language: "de", title: "Tavrin", popup: "Warnung: aktive Sitzung", button: "Weiter",
              error: "Aktive Sitzung erkannt. Bitte beenden Sie sie, um fortzufahren.", reboot: "Neu starten",
              sideBar: ["Startseite", "Benachrichtigungen", "Profile", "Einstellungen"],
              patchNotes: "Patchnotizen für Version " },
            { language: "fr", title: "Tavrin", popup: "Avertissement de session active", button: "Continuer",
              error: "Session active détectée. Veuillez la fermer pour continuer.", reboot: "Redémarrer",
              sideBar: ["Accueil", "Notifications", "Profils", "Paramètres"],
              patchNotes: "Notes de mise à jour de la version " },
        ]
        for (const texts of expected) {
            bench.useLanguage(texts.language)
            compare(window.title, texts.title, texts.language)
            compare(popup.title, texts.popup, texts.language)
            compare(button.text, texts.button, texts.language)
            compare(error.text, texts.error, texts.language)
            compare(registry.confirmButtonText, texts.reboot, texts.language)
            compare(sideBar.map(button => button.hintText), texts.sideBar, texts.language)
            compare(patchNotes.title, texts.patchNotes, texts.language)
            // Nothing was made again.
            verify(findNamed(window, "contentLoader").item === content)
            verify(findNamed(popup, "continueButton") === button)
            verify(findNamed(popup, "errorText") === error)
            verify(findNamed(content, "homeButton") === sideBar[0])
        }
    }
}
