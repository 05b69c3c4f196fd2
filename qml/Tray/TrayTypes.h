#pragma once

#include "ui/tray/DarkModeWatcher.h"
#include "ui/tray/TrayMenu.h"

#include <QtQml/qqml.h>

// QML names of the tray menu's backend objects; the menu hands its document
// the only instances.
namespace Nv::Tray {

struct DarkModeWatcherForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Tray::DarkModeWatcher)
    QML_NAMED_ELEMENT(DarkModeWatcher)
    QML_UNCREATABLE("")
};

struct TrayMenuForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Tray::TrayMenu)
    QML_NAMED_ELEMENT(TrayMenu)
    QML_UNCREATABLE("")
};

} // namespace Nv::Tray
