import QtQuick
import QtQuick.Controls
import QtTest
import Nv.ProductSettings 1.0

// The panel's and the mouse view's texts follow the catalogue at run time,
// en → de → fr, in the same items; the units a model names once keep the
// language of their first use.
SettingsCase {
    id: testCase

    name: "Languages"

    Component {
        id: panelComponent

        ProductSettingsPanel {
            anchors.fill: parent
            settingsController: bench.controller
            fwUpdateModel: QtObject {}
        }
    }

    readonly property var texts: ({
        en: { header: "Product Settings", link: "Quick Start Guide", power: "Power saving mode", sleep: "Soft Sleep" },
        de: { header: "Produkteinstellungen", link: "Schnellstartanleitung", power: "Energiesparmodus",
              sleep: "Leichter Ruhezustand" },
        fr: { header: "Paramètres du produit", link: "Guide de démarrage rapide", power: "Mode économie d’énergie",
              sleep: "Veille légère" },
    })

    function cleanup() {
        bench.useLanguage("")
    }

    function labelOf(row) {
        return findChild(row, child => child.hasOwnProperty("tooltipText") && child.hasOwnProperty("text"))
    }

    function test_switch() {
        bench.setDevice("mouse")
        const panel = createTemporaryObject(panelComponent, testCase)
        const header = findChild(panel, child => child.hasOwnProperty("title"))
        const link = findByName(panel, "quickStartGuideLink")
        const view = findByName(panel, "settingsScrollArea").contentLoader.item
        const power = labelOf(findByName(view, "powerSavingModeSwitch"))
        const sleep = labelOf(findByName(view, "softSleepRow"))
        const rate = findByName(findByName(view, "pollingRateSettingsView"), "pollingRateComboBox")
        for (const language of ["en", "de", "fr"]) {
            verify(bench.useLanguage(language), language)
            const text = texts[language]
            compare(header.title, text.header, language)
            compare(link.text, text.link, language)
            compare(power.text, text.power, language)
            compare(sleep.text, text.sleep, language)
            compare(String(link.link), `https://www.norvane.com/en/software/tutorial`)
            compare(rate.currentText, "1000 Hz", language)
            // The same items throughout.
            compare(findByName(panel, "settingsScrollArea").contentLoader.item, view)
        }
        expectNoWarnings("switch")
    }
}
