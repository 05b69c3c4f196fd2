import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.Illumination 1.0

// The lighting panel of the device settings screen: the on/off switch and,
// while lighting is on, one tab per supported mode over that mode's page.
// The current tab always follows the model's mode, whoever changed it.
Rectangle {
    id: root

    required property var model

    implicitWidth: 380
    implicitHeight: 840
    color: Palettes.neutral700

    QtObject {
        id: internal

        readonly property var tabs: {
            const candidates = [
                { mode: LightingMode.General, name: qsTr("General"), component: generalTabComponent },
                { mode: LightingMode.Custom, name: qsTr("Custom"), component: customTabComponent },
                { mode: LightingMode.DynamicLighting, name: qsTr("Dynamic lighting"),
                  component: dynamicTabComponent },
            ]
            const supported = root.model.supportedModes
            return candidates.filter(tab => supported.indexOf(tab.mode) !== -1)
        }
        // The tab of the model's mode, -1 for none. The page follows it too,
        // not the bar's own index, which picks its first tab while the
        // buttons are added.
        readonly property int currentTab: tabs.findIndex(tab => tab.mode === root.model.mode)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            objectName: "panelHeader"
            Layout.fillWidth: true
            title: qsTr("Illumination")
            toggleVisible: true
            toggleActive: root.model.enabled
            onToggled: root.model.enabled = !root.model.enabled
        }

        Loader {
            id: contentLoader

            objectName: "contentLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            sourceComponent: root.model.enabled ? lightingEnabledComponent : lightingDisabledComponent
        }
    }

    // qmllint disable unqualified
    Component {
        id: lightingDisabledComponent

        EmptyPanelPlaceholder {
            objectName: "lightingDisabledPlaceholder"
            icon: "disabled-lightings.svg"
            text: qsTr("Illumination is<br/>turned off")
            // The text's own width counts its lines as one; the panel bounds it.
            maximumWidth: width
        }
    }

    Component {
        id: lightingEnabledComponent

        ColumnLayout {
            spacing: 16

            TabBar {
                id: tabBar

                objectName: "modeTabBar"
                Layout.fillWidth: true
                spacing: 0

                Binding {
                    tabBar.currentIndex: internal.currentTab
                }

                Repeater {
                    model: internal.tabs

                    TabButton {
                        required property var modelData

                        objectName: "modeTab_" + modelData.mode
                        text: modelData.name
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                event.accepted = true
                                clicked()
                            }
                        }
                        onClicked: root.model.mode = modelData.mode
                    }
                }
            }

            Loader {
                objectName: "pageLoader"
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: internal.currentTab >= 0 ? internal.tabs[internal.currentTab].component : null
            }
        }
    }

    Component {
        id: generalTabComponent

        GeneralEffectsTab {
            objectName: "generalTab"
            model: root.model.generalModel
        }
    }

    Component {
        id: customTabComponent

        CustomEffectsTab {
            objectName: "customTab"
            model: root.model.customModel
        }
    }

    Component {
        id: dynamicTabComponent

        DynamicLightingsTab {
            objectName: "dynamicTab"
        }
    }
    // qmllint enable unqualified
}
