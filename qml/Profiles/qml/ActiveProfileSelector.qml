import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Profiles 1.0
import Nv.Style 1.0

// The active profile in the device screens, switchable from the list, with a
// warning while the shown device is left out of it.
Item {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    property var profilesModel: null
    property var disabledStateModel: null

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    RowLayout {
        id: contentsLayout

        spacing: 8

        InfoIcon {
            objectName: "disabledWarning"
            Layout.alignment: Qt.AlignVCenter
            visible: root.disabledStateModel.isDisabled
            iconType: InfoIcon.IconType.Warning
            tooltipWidth: 228
            tooltipText: qsTr("This device is not included into current edited profile. "
                              + "Open Profile Settings to configure.")
        }

        ComboBox {
            id: profileSelector

            objectName: "profileComboBox"
            Layout.preferredWidth: 216
            model: root.profilesModel
            textRole: "profileName"
            valueRole: "profileId"
            delegate: ProfilesComboBoxDelegate {
                id: row

                required property string profileName

                width: profileSelector.width
                leftPadding: profileSelector.leftPadding
                rightPadding: profileSelector.rightPadding
                isActive: row.index === profileSelector.currentIndex
                isDefault: row.profileId === root.profilesModel.defaultProfileId
                highlighted: row.index === profileSelector.highlightedIndex
                text: row.profileName
                font: profileSelector.font
            }
            onActivated: {
                root.profilesModel.activateProfile(profileSelector.currentValue)
                // A refused switch (blocked while recording) leaves the
                // active row as it was: show it again.
                internal.followActiveRow()
            }

            Binding {
                target: profileSelector
                property: "currentIndex"
                value: root.profilesModel.activeProfileIndex
            }
        }

        InfoIcon {
            objectName: "selectorInfo"
            Layout.alignment: Qt.AlignVCenter
            tooltipWidth: 248
            tooltipText: qsTr("This is the profile you are currently editing. "
                              + "Profile settings can be found in the left menu.")
        }
    }

    QtObject {
        id: internal

        function followActiveRow() {
            profileSelector.currentIndex = root.profilesModel.activeProfileIndex
        }
    }
}
