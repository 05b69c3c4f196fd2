import QtQuick
import QtTest
import Tavrin.TestBench 1.0
import Nv.Components 1.0

// The components' own texts come from the catalogues.
TestCase {
    id: testCase

    name: "Translations"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: dialogComponent

        ConfirmationDialog {}
    }

    Component {
        id: viewComponent

        AssetsGridView {
            model: FakeAssetsModel {}
            currentAssetUrl: ""
            isStatic: false
        }
    }

    function cleanup() {
        bench.useLanguage("")
    }

    function test_catalogues_data() {
        return [
            { tag: "de", ok: "OK", cancel: "Abbrechen", title: "Bild auswählen" },
            { tag: "fr", ok: "OK", cancel: "Annuler", title: "Sélectionner une image" },
            { tag: "en", ok: "OK", cancel: "Cancel", title: "Select Image" },
        ]
    }

    function test_catalogues(data) {
        verify(bench.useLanguage(data.tag))
        const dialog = createTemporaryObject(dialogComponent, testCase)
        compare(dialog.confirmButtonText, data.ok)
        compare(dialog.rejectButtonText, data.cancel)
        const view = createTemporaryObject(viewComponent, testCase)
        let title = ""
        for (let i = 0; i < view.data.length; ++i) {
            if (view.data[i].selectedFile !== undefined)
                title = view.data[i].title
        }
        compare(title, data.title)
    }
}
