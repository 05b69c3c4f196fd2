#pragma once

#include "ui/framelesswindow/FramelessWindow.h"

#include <QtQml/qqml.h>

// The QML name of the main window's type.
namespace Nv::FramelessWindow {

struct FramelessWindowForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::FramelessWindow::FramelessWindow)
    QML_NAMED_ELEMENT(FramelessWindow)
};

} // namespace Nv::FramelessWindow
