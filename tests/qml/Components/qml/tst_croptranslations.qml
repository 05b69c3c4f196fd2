import QtQuick
import QtTest
import Nv.Components 1.0

// The crop editor's, the search chain's and the information dialog's texts
// come from the catalogues.
ComponentsCase {
    id: testCase

    name: "CropSearchTranslations"

    Component {
        id: editorComponent

        ImageCropEditor {
            imageUrl: ""
            cropRect: Qt.rect(0, 0, 1, 1)
            imageSize: Qt.size(324, 243)
        }
    }

    Component {
        id: comboComponent

        SearchComboBox {
            filterRoleNames: []
        }
    }

    Component {
        id: fieldComponent

        SearchTextField {}
    }

    Component {
        id: popupComponent

        SearchComboBoxPopup {}
    }

    Component {
        id: dialogComponent

        InfoDialog {}
    }

    function cleanup() {
        bench.useLanguage("")
    }

    function test_catalogues_data() {
        return [
            { tag: "de", cancel: "Abbrechen", save: "Speichern", select: "Auswählen", search: "Suchen...", none: "Keine Ergebnisse gefunden" },
            { tag: "fr", cancel: "Annuler", save: "Enregistrer", select: "Sélectionner", search: "Chercher", none: "Pas de résultat" },
            { tag: "en", cancel: "Cancel", save: "Save", select: "Select", search: "Search...", none: "No results found" },
        ]
    }

    function test_catalogues(data) {
        verify(bench.useLanguage(data.tag))
        const editor = createTemporaryObject(editorComponent, testCase)
        compare(findByName(editor, "cancelButton").text, data.cancel)
        compare(findByName(editor, "saveButton").text, data.save)
        const combo = createTemporaryObject(comboComponent, testCase)
        compare(findByName(combo, "innerComboBox").displayText, data.select)
        compare(createTemporaryObject(fieldComponent, testCase).placeholderText, data.search)
        const popup = createTemporaryObject(popupComponent, testCase)
        compare(findByName(popup.contentItem, "noResultsLabel").text, data.none)
        compare(createTemporaryObject(dialogComponent, testCase).buttonText, "OK")
    }
}
