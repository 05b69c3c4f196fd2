pragma Singleton

import QtQuick

// URLs of the built-in assets by folder and file name. The parts are joined
// as given: nothing is added, removed, escaped or checked.
QtObject {
    readonly property string assetsPath: "qrc:/qt/qml/Nv/Style/assets/"
    readonly property string iconsPath: assetsPath + "icons/"

    function asset(prefix: string, name: string): url {
        return assetsPath + prefix + "/" + name
    }

    function icon(prefix: string, name: string): url {
        return iconsPath + prefix + "/" + name
    }
}
