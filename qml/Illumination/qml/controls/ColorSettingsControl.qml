import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.ColorEditors 1.0
import Nv.Components 1.0
import Nv.Illumination 1.0
import Nv.Style 1.0

// The colours of one effect model: the colour-mode tabs, the tiles or the
// gradient of the current mode, the presets and, while editing, the picker
// beside the active tile or stop. It keeps no colours of its own: each edit
// goes straight to the model property of the tile, stop or preset it came
// from, and only while the model is still in that tile's colour mode; a
// late write after the mode changed elsewhere is dropped.
Item {
    id: root

    required property var model

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    QtObject {
        id: internal

        // Cleared by the engine once the item is gone; read through `tile`,
        // which names the members tiles and stop handles share.
        property Item activeTile: null
        readonly property var tile: activeTile
        readonly property color activeTileColor: tile ? tile.color : "black"
        property bool isEditingMode: false
        readonly property bool isEditingModeAvailable: root.model.colorMode === LightingColorMode.Gradient
                                                       || activeTile !== null

        readonly property Component colorSettingsDelegate: {
            switch (root.model.colorMode) {
            case LightingColorMode.Unknown:
                return null
            case LightingColorMode.SingleColor:
                return singleColorDelegate
            case LightingColorMode.DualColor:
                return dualColorDelegate
            case LightingColorMode.Gradient:
                return gradientDelegate
            }
            console.assert(false, "Unsupported color mode:", root.model.colorMode)
            return null
        }

        readonly property Component presetComponent: {
            switch (root.model.colorMode) {
            case LightingColorMode.Unknown:
                return null
            case LightingColorMode.SingleColor:
            case LightingColorMode.DualColor:
                return singleColorPresets
            case LightingColorMode.Gradient:
                return gradientPresets
            }
            console.assert(false, "Unsupported color mode:", root.model.colorMode)
            return null
        }

        function onTileClicked(tile: Item) {
            if (tile !== activeTile) {
                activeTile = tile
                return
            }
            isEditingMode = !isEditingMode
        }

        // A loaded item's own function, which the loader's type does not name.
        function callOn(target, name: string) {
            target[name]()
        }

        function isMode(mode: int): bool {
            return root.model.colorMode === mode
        }

        // A tile's colour to its model property, while the model is still
        // in the tile's mode.
        function writeSingleColor(color: color) {
            if (isMode(LightingColorMode.SingleColor))
                root.model.singleColor = color
        }

        function writeDualColor1(color: color) {
            if (isMode(LightingColorMode.DualColor))
                root.model.dualColor1 = color
        }

        function writeDualColor2(color: color) {
            if (isMode(LightingColorMode.DualColor))
                root.model.dualColor2 = color
        }

        // An equal gradient is no edit: the editor reports the model's own
        // gradient back as well.
        function writeGradient(gradient) {
            if (!isMode(LightingColorMode.Gradient) || gradientText(gradient) === gradientText(root.model.gradient))
                return
            root.model.gradient = gradient
        }

        function gradientText(gradient): string {
            const points = []
            if (gradient) {
                for (let i = 0; i < gradient.length; ++i)
                    points.push([String(gradient[i].color), gradient[i].time])
            }
            return JSON.stringify(points)
        }
    }

    ColumnLayout {
        id: layout

        anchors.fill: parent
        spacing: 16

        ColumnLayout {
            objectName: "modeSection"
            Layout.fillWidth: true
            spacing: 0
            visible: colorModesRepeater.count > 1

            Text {
                Layout.fillWidth: true
                Layout.preferredHeight: 28
                Layout.alignment: Qt.AlignVCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Settings")
                color: Palettes.neutral100
                font: Fonts.subtitle3
            }

            TabBar {
                Layout.fillWidth: true

                // qmllint disable unqualified
                Repeater {
                    id: colorModesRepeater

                    model: root.model.availableColorModes

                    TabButton {
                        id: modeButton

                        required property int modelData

                        objectName: "colorMode_" + modelData
                        text: LightingEffectHelpers.getColorModeName(modelData)

                        Binding {
                            modeButton.checked: modeButton.modelData === root.model.colorMode
                        }

                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                event.accepted = true
                                clicked()
                            }
                        }
                        onClicked: root.model.colorMode = modelData
                    }
                }
                // qmllint enable unqualified
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true

                Text {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 28
                    Layout.alignment: Qt.AlignVCenter
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Color")
                    color: Palettes.neutral100
                    font: Fonts.subtitle3
                }

                // One place at the row's end for either button: a layout
                // of Qt 6.4 may keep a child that turns visible where it was.
                Item {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Math.max(closeEditingButton.implicitWidth, changeButton.implicitWidth)
                    implicitHeight: Math.max(closeEditingButton.implicitHeight, changeButton.implicitHeight)

                    IconButton {
                        id: closeEditingButton

                        objectName: "closeEditingButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        icon.source: Assets.icon("other", "close.svg")
                        visible: internal.isEditingModeAvailable && internal.isEditingMode
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                event.accepted = true
                                clicked()
                            }
                        }
                        onClicked: internal.isEditingMode = false
                    }

                    TextButton {
                        id: changeButton

                        objectName: "changeButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Change")
                        visible: internal.isEditingModeAvailable && !internal.isEditingMode
                        activeFocusOnTab: visible
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter
                                    || event.key === Qt.Key_Return) {
                                event.accepted = true
                                clicked()
                            }
                        }
                        onClicked: internal.isEditingMode = true
                    }
                }
            }

            Loader {
                id: colorLoader

                objectName: "colorLoader"
                Layout.fillWidth: true
                sourceComponent: internal.colorSettingsDelegate
                // Every colour component has initSelection.
                onLoaded: {
                    internal.isEditingMode = false
                    internal.callOn(item, "initSelection")
                }
            }
        }

        Loader {
            id: presetsLoader

            objectName: "presetsLoader"
            sourceComponent: internal.presetComponent
        }
    }

    Loader {
        id: pickerLoader

        objectName: "pickerLoader"
        active: internal.activeTile !== null && internal.isEditingMode
        sourceComponent: pickerComponent
        onLoaded: internal.callOn(item, "open")
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: pickerComponent

        ColorPickerPopup {
            id: picker

            objectName: "colorPicker"
            parent: internal.activeTile
            color: internal.activeTileColor
            onColorChanged: {
                if (internal.activeTile)
                    internal.tile.applyColor(picker.color)
            }
            onClosed: {
                if (!internal.isMode(LightingColorMode.Gradient))
                    internal.isEditingMode = false
            }
        }
    }

    Component {
        id: singleColorDelegate

        ColorEditTile {
            id: singleTile

            function initSelection() {
                internal.activeTile = singleTile
            }

            objectName: "singleTile"
            width: colorLoader.width
            height: implicitHeight
            color: root.model.singleColor
            isActive: internal.activeTile === singleTile

            Binding {
                singleTile.color: root.model.singleColor
            }

            onApplyColorRequested: (color) => internal.writeSingleColor(color)
            onClicked: internal.onTileClicked(singleTile)
        }
    }

    Component {
        id: dualColorDelegate

        RowLayout {
            id: dualRow

            function initSelection() {
                internal.activeTile = leftTile
            }

            width: colorLoader.width
            spacing: 8

            ColorEditTile {
                id: leftTile

                objectName: "leftTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                color: root.model.dualColor1
                isActive: internal.activeTile === leftTile

                Binding {
                    leftTile.color: root.model.dualColor1
                }

                onApplyColorRequested: (color) => internal.writeDualColor1(color)
                onClicked: internal.onTileClicked(leftTile)
            }

            ColorEditTile {
                id: rightTile

                objectName: "rightTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                color: root.model.dualColor2
                isActive: internal.activeTile === rightTile

                Binding {
                    rightTile.color: root.model.dualColor2
                }

                onApplyColorRequested: (color) => internal.writeDualColor2(color)
                onClicked: internal.onTileClicked(rightTile)
            }
        }
    }

    Component {
        id: gradientDelegate

        ColumnLayout {
            function initSelection() {
            }

            width: colorLoader.width
            spacing: 16

            GradientEditor {
                id: gradientEditor

                objectName: "gradientEditor"
                Layout.fillWidth: true
                gradient: root.model.gradient
                handlesVisible: internal.isEditingMode
                onGradientChanged: internal.writeGradient(gradientEditor.gradient)
                onActiveHandleChanged: internal.activeTile = gradientEditor.activeHandle
            }

            SingleColorPresetsView {
                id: inlinePresetsView

                objectName: "inlinePresetsView"
                Layout.fillWidth: true
                visible: internal.isEditingMode
                showHeader: false
                // qmllint disable type
                // qmllint disable type
            model: SingleColorPresetsListModel
            // qmllint enable type
                // qmllint enable type

                Connections {
                    target: internal

                    function onActiveTileChanged() {
                        inlinePresetsView.activePresetIndex = -1
                    }
                }

                onActivePresetIndexChanged: {
                    if (internal.activeTile && activePresetIndex !== -1)
                        internal.tile.applyColor(getActiveColors())
                }
                onAddClicked: {
                    if (internal.activeTile)
                        SingleColorPresetsListModel.addPreset(internal.tile.color)
                }
            }
        }
    }

    Component {
        id: singleColorPresets

        SingleColorPresetsView {
            id: presetsView

            objectName: "singleColorPresetsView"
            // qmllint disable type
            model: SingleColorPresetsListModel
            // qmllint enable type

            Connections {
                target: internal

                function onActiveTileChanged() {
                    presetsView.activePresetIndex = -1
                }

                function onActiveTileColorChanged() {
                    const colors = presetsView.getActiveColors()
                    if (colors !== undefined && !Qt.colorEqual(colors, internal.activeTileColor))
                        presetsView.activePresetIndex = -1
                }
            }

            onActivePresetIndexChanged: {
                if (internal.activeTile && activePresetIndex !== -1)
                    internal.tile.applyColor(getActiveColors())
            }
            onAddClicked: {
                if (internal.activeTile)
                    SingleColorPresetsListModel.addPreset(internal.tile.color)
            }
        }
    }

    Component {
        id: gradientPresets

        GradientPresetsView {
            id: gradientPresetsView

            objectName: "gradientPresetsView"
            // qmllint disable type
            model: GradientPresetsListModel
            // qmllint enable type

            Connections {
                target: root.model

                function onEffectChanged() {
                    gradientPresetsView.activePresetIndex = -1
                }

                function onGradientChanged() {
                    const colors = gradientPresetsView.getActiveColors()
                    if (colors !== undefined
                            && internal.gradientText(colors) !== internal.gradientText(root.model.gradient))
                        gradientPresetsView.activePresetIndex = -1
                }
            }

            onActivePresetIndexChanged: {
                if (activePresetIndex !== -1)
                    internal.writeGradient(getActiveColors())
            }
            onAddClicked: GradientPresetsListModel.addPreset(root.model.gradient)
        }
    }
    // qmllint enable unqualified
}
