import QtQuick
import Nv.Core 1.0

// The root of the program's QML: the main window with its content.
MainWindow {
    contentComponent: MainWindowContent {}
}
