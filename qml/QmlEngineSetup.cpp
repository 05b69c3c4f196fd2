#include "qml/QmlEngineSetup.h"

#include "qml/BoxShadowProvider.h"
#include "qml/CappedPictureProvider.h"
#include "qml/KeyPictureProvider.h"
#include "qml/TintedIconProvider.h"

#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>

// One line per QML module (see qml/CMakeLists.txt).
Q_IMPORT_QML_PLUGIN(Nv_SvgUtilsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_QmlUtilsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_KeyUtilsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_QmlEnumsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_StylePlugin)
Q_IMPORT_QML_PLUGIN(Nv_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_ColorEditorsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_ToastNotificationsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_NotificationsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_FramelessWindowPlugin)
Q_IMPORT_QML_PLUGIN(Nv_TrayPlugin)
Q_IMPORT_QML_PLUGIN(Nv_DeviceLayoutPlugin)
Q_IMPORT_QML_PLUGIN(Nv_AssignmentsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_IlluminationPlugin)
Q_IMPORT_QML_PLUGIN(Nv_ProductSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_DpiPlugin)
Q_IMPORT_QML_PLUGIN(Nv_BannerPlugin)
Q_IMPORT_QML_PLUGIN(Nv_MimicPlugin)
Q_IMPORT_QML_PLUGIN(Nv_SwUpdatePlugin)
Q_IMPORT_QML_PLUGIN(Nv_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Nv_TutorialPlugin)
Q_IMPORT_QML_PLUGIN(Nv_FwUpdatePlugin)
Q_IMPORT_QML_PLUGIN(Nv_NumpadPlugin)
Q_IMPORT_QML_PLUGIN(Nv_MacrosPlugin)
Q_IMPORT_QML_PLUGIN(Nv_KeyBindingPlugin)
Q_IMPORT_QML_PLUGIN(Nv_KeyLayoutPlugin)
Q_IMPORT_QML_PLUGIN(Nv_ProfilesPlugin)
Q_IMPORT_QML_PLUGIN(Nv_MediaDockPlugin)
Q_IMPORT_QML_PLUGIN(Nv_CorePlugin)

namespace Tavrin::Qml {

void setUpEngine(QQmlEngine &engine)
{
    engine.addImportPath(QString::fromLatin1(importPath));
    // The engine owns the providers.
    engine.addImageProvider(QString::fromLatin1(CappedPictureProvider::providerId), new CappedPictureProvider);
    engine.addImageProvider(QString::fromLatin1(TintedIconProvider::providerId), new TintedIconProvider);
    engine.addImageProvider(QString::fromLatin1(BoxShadowProvider::providerId), new BoxShadowProvider);
    engine.addImageProvider(QString::fromLatin1(KeyPictureProvider::providerId), new KeyPictureProvider);
}

} // namespace Tavrin::Qml
