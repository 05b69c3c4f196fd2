import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// Asks whether the profile data goes into a log export. "Export" takes the
// box's state into includeProfilesChecked before it reports exportClicked.
DialogBase {
    id: root

    readonly property alias includeProfilesChecked: internal.includeProfilesChecked

    signal exportClicked()

    title: qsTr("Export logs")
    modal: true
    // Takes the keys when it opens, so that Escape closes it.
    focus: true
    contentComponent: exportContent
    onCloseRequested: root.close()

    QtObject {
        id: internal

        property bool includeProfilesChecked: false
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: exportContent

        ColumnLayout {
            spacing: 0

            Text {
                font: Fonts.body2
                color: Palettes.neutral200
                text: qsTr("Do you want to add the profile data to the export?")
            }

            Text {
                Layout.topMargin: 8
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font: Fonts.body2_semibold
                color: Palettes.neutral200
                text: qsTr("Please make sure your macros and uploaded images in created profiles do not contain any "
                           + "sensitive data (e.g., passwords).")
            }

            CheckDelegate {
                id: includeProfilesCheckBox

                objectName: "includeProfilesCheckBox"
                Layout.topMargin: 32
                text: qsTr("Include profile data in export")
                font: Fonts.body2
            }

            RowLayout {
                Layout.topMargin: 32
                Layout.alignment: Qt.AlignRight
                spacing: 8

                Button {
                    id: rejectButton

                    objectName: "rejectButton"
                    Layout.preferredWidth: 124
                    text: qsTr("Cancel")
                    onClicked: root.close()
                }

                Button {
                    id: confirmButton

                    objectName: "confirmButton"
                    Layout.preferredWidth: 124
                    highlighted: true
                    text: qsTr("Export")
                    onClicked: {
                        internal.includeProfilesChecked = includeProfilesCheckBox.checked
                        root.exportClicked()
                        root.close()
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
