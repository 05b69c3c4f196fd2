import QtQuick

// What every grid panel of the image popup is handed: the edit model.
Item {
    required property QtObject imageEditModel
}
