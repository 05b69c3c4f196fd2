import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0

// The screens' texts follow the program's translator at run time, en → de
// → fr, in the same items.
HomeCase {
    id: testCase

    name: "Languages"

    Component {
        id: homeComponent

        HomeScreen {
            anchors.fill: parent
            // qmllint disable unqualified
            devicesModel: coreModel.devicesModel
            bannerModel: coreModel.bannerModel
            // qmllint enable unqualified
        }
    }

    readonly property var texts: ({
        en: {
            placeholder: "No devices detected.<br/>Please connect your device.",
            link: "Learn more how to connect",
            tip: "Something went wrong while detecting the device.",
            reset: "Reset to Default",
            update: "Update the firmware",
            dummy: "The wireless receiver is connected but the device is currently off",
            message: "Your device was not detected correctly.",
        },
        de: {
            placeholder: "Keine Geräte erkannt.<br/>Bitte schließen Sie Ihr Gerät an.",
            link: "Mehr zum Anschließen erfahren",
            tip: "Beim Erkennen des Geräts ist ein Fehler aufgetreten.",
            reset: "Auf Standard zurücksetzen",
            update: "Firmware aktualisieren",
            dummy: "Der Funkempfänger ist verbunden, aber das Gerät ist ausgeschaltet",
            message: "Ihr Gerät wurde nicht richtig erkannt.",
        },
        fr: {
            placeholder: "Aucun appareil détecté.<br/>Veuillez connecter votre appareil.",
            link: "En savoir plus sur la connexion",
            tip: "Une erreur s’est produite lors de la détection de l’appareil.",
            reset: "Rétablir les paramètres par défaut",
            update: "Mettre à jour le firmware",
            dummy: "Le récepteur sans fil est connecté, mais l’appareil est éteint",
            message: "Votre appareil n’a pas été détecté correctement.",
        },
    })

    function test_switch() {
        const home = createTemporaryObject(homeComponent, testCase)
        const placeholder = findByName(home, "emptyPlaceholder")
        const link = findByName(home, "tutorialLink")
        bench.devices.setRows([
            { deviceStatus: DeviceStatus.ResetToDefaultRequired },
            { deviceStatus: DeviceStatus.Ok, isDummyDevice: true },
        ])
        const tiles = testCase.tiles(home)
        const resetTile = tiles[0]
        const dummyText = findByName(tiles[1], "dummyDeviceNotice").children[0]
        for (const language of ["en", "de", "fr"]) {
            bench.switchLanguage(language)
            const text = texts[language]
            compare(placeholder.text, text.placeholder, language)
            compare(link.text, text.link, language)
            compare(String(link.link), `https://www.norvane.com/${language}/software/tutorial`)
            compare(findByName(resetTile, "errorIcon").tooltipText, text.tip, language)
            compare(findByName(resetTile, "resetToDefaultButton").text, text.reset, language)
            verify(findByName(resetTile, "deviceErrorMessageLabel").text.indexOf(text.message) !== -1, language)
            compare(dummyText.text, text.dummy, language)
            // Nothing was made anew.
            compare(findByName(home, "emptyPlaceholder"), placeholder)
            compare(testCase.tiles(home)[0], resetTile)
        }
        resetTile.deviceStatus = DeviceStatus.Bootloader
        compare(findByName(resetTile, "updateFirmwareButton").text, texts.fr.update)
        expectNoWarnings("switch")
    }
}
