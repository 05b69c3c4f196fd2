import QtQuick
import QtTest
import Nv.Profiles 1.0
import Tavrin.ProfilesBench 1.0

// The screens' texts follow the language at run time: English, German, French
// and back.
ProfilesCase {
    id: testCase

    name: "Languages"

    FakeProfilesModel {
        id: profiles
    }

    FakeResolvingModel {
        id: conflict
    }

    ProfilesListPanel {
        id: panel

        model: profiles
    }

    ProfileConflictResolvingPopup {
        id: popup

        model: conflict
    }

    function texts() {
        const remember = findByName(popup.contentItem, "rememberChoice").text
        const apply = findByName(popup.contentItem, "applyButton").text
        return [popup.title.replace("<html>", ""), remember, apply]
    }

    function cleanupTestCase() {
        bench.useLanguage("en")
    }

    function test_switch() {
        tryVerify(() => popup.opened)
        compare(texts(), ["New Device is detected: Falcon Arc", "Remember my choice", "Apply"])
        verify(bench.useLanguage("de"))
        compare(texts(), ["Neues Gerät erkannt: Falcon Arc", "Meine Auswahl merken", "Übernehmen"])
        verify(bench.useLanguage("fr"))
        compare(texts(), ["Nouvel appareil détecté : Falcon Arc", "Mémoriser mon choix", "Appliquer"])
        verify(bench.useLanguage("en"))
        compare(texts(), ["New Device is detected: Falcon Arc", "Remember my choice", "Apply"])
    }
}
