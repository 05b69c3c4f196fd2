#pragma once

#include "ui/tutorial/TutorialModel.h"

#include <QtQml/qqml.h>

// The QML name of the tutorial model; the core model hands QML the only
// instance.
namespace Nv::Tutorial {

struct TutorialModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Tutorial::TutorialModel)
    QML_NAMED_ELEMENT(TutorialModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::Tutorial
