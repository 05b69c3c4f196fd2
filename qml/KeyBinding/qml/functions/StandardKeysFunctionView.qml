import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// Another key with modifiers, a special character or an F key, one tab
// each. The shown tab follows the model's key type.
Item {
    id: root

    required property StandardKeysFunctionModel model

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    QtObject {
        id: internal

        readonly property var tabs: [
            { "type": StandardKeyType.Default, "name": qsTr("Default"), "component": defaultTabComponent },
            { "type": StandardKeyType.Special, "name": qsTr("Special"), "component": specialTabComponent },
            { "type": StandardKeyType.FKeys, "name": qsTr("F-Keys"), "component": fKeysTabComponent }
        ]

        function tabIndex(type) {
            return tabs.findIndex((tab) => tab.type === type)
        }
    }

    ColumnLayout {
        id: layout

        anchors.fill: parent
        implicitWidth: 348
        spacing: 16

        TabBar {
            id: tabBar

            objectName: "tabBar"
            Layout.fillWidth: true
            spacing: 0

            Binding {
                tabBar.currentIndex: internal.tabIndex(root.model.keyType)
            }

            // qmllint disable unqualified
            Repeater {
                model: internal.tabs

                delegate: TabButton {
                    id: tabButton

                    required property var modelData

                    objectName: "tab" + tabButton.modelData.type
                    text: tabButton.modelData.name
                    onClicked: () => root.model.keyType = tabButton.modelData.type
                }
            }
            // qmllint enable unqualified
        }

        Loader {
            objectName: "tabLoader"
            Layout.fillWidth: true
            // qmllint disable type
            Layout.preferredHeight: item ? item.implicitHeight : 0
            // qmllint enable type
            sourceComponent: tabBar.currentIndex >= 0 ? internal.tabs[tabBar.currentIndex].component : null
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: defaultTabComponent

        StandardKeysDefaultTab {
            keysModel: root.model.keysListModel
            modifiersModel: root.model.modifiersListModel
            modifiersVisible: root.model.modifiersVisible
        }
    }

    Component {
        id: specialTabComponent

        StandardKeysSpecialTab {
            symbolsModel: root.model.specialSymbolsListModel
        }
    }

    Component {
        id: fKeysTabComponent

        StandardKeysFKeysTab {
            fKeysModel: root.model.fKeysListModel
        }
    }
    // qmllint enable unqualified
}
