import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import "../../Components/qml"

// The editors' texts and the built-in preset names from the catalogues,
// switched at run time from English to German to French.
ComponentsCase {
    id: testCase

    name: "Translations"
    width: 700
    height: 400

    Component {
        id: popupComponent

        ColorPickerPopup {
            color: "#336699"
        }
    }

    Component {
        id: viewComponent

        SingleColorPresetsView {
            x: 20
            y: 20
            model: SingleColorPresetsListModel
        }
    }

    function cleanup() {
        bench.useLanguage("")
        while (SingleColorPresetsListModel.rowCount() > 8)
            SingleColorPresetsListModel.removePreset(8)
    }

    function name(model, row) {
        return model.data(model.index(row, 0), 257)
    }

    function textOf(item, text) {
        return findChild(item, child => child.text === text)
    }

    function test_languages() {
        const languages = [
            { tag: "en", title: "Color settings", presets: "Presets", add: "Click here to add the selected custom color to your presets",
              rename: "Rename", remove: "Remove", yellow: "Yellow", gradient: "Gradient 1" },
            { tag: "de", title: "Farbeinstellungen", presets: "Voreinstellungen",
              add: "Aktuelle Farbe zu Ihren Voreinstellungen hinzufügen",
              rename: "Umbenennen", remove: "Entfernen", yellow: "Gelb", gradient: "Farbverlauf 1" },
            { tag: "fr", title: "Paramétrage des couleurs", presets: "Préréglages",
              add: "Cliquez ici pour ajouter la couleur personnalisée sélectionnée à vos préréglages.",
              rename: "Renommer", remove: "Supprimer", yellow: "Jaune", gradient: "Dégradé 1" },
        ]
        SingleColorPresetsListModel.addPreset("#12ab34")
        const popup = createTemporaryObject(popupComponent, testCase)
        const view = createTemporaryObject(viewComponent, testCase)
        const own = findChild(view, child => child.presetIsPredefined === false)
        const yellow = findChild(view, child => child.presetIsPredefined === true && child.index === 1)
        // The menu is made at the first right click.
        mouseClick(own, 12, 12, Qt.RightButton)
        const menu = findByName(own, "menuLoader").item.menu
        tryVerify(() => menu.opened, 5000)
        menu.close()
        for (const language of languages) {
            verify(bench.useLanguage(language.tag), language.tag)
            compare(popup.title, language.title, language.tag)
            verify(textOf(view, language.presets), `${language.tag}: no "${language.presets}"`)
            compare(toolTipOf(findByName(view, "addButton")).text, language.add)
            compare(menu.itemAt(0).text, language.rename)
            compare(menu.itemAt(1).text, language.remove)
            compare(yellow.presetName, language.yellow)
            compare(name(GradientPresetsListModel, 0), language.gradient)
            compare(own.presetName, "#12AB34")
        }
    }
}
