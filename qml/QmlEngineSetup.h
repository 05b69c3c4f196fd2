#pragma once

class QQmlEngine;

namespace Tavrin::Qml {

// The import path of the program's QML modules: "qrc:/qt/qml", so that the
// module files are reached as ":/qt/qml/Nv/...". Linking this unit also
// imports every module's static plug-in.
inline constexpr const char *importPath = "qrc:/qt/qml";

// Sets the import path and installs the program's image providers.
void setUpEngine(QQmlEngine &engine);

} // namespace Tavrin::Qml
