#pragma once

#include "ui/keyutils/KeyUtils.h"

#include <QtQml/qqml.h>

// The QML name of Nv.KeyUtils' singleton; the class stays free of QML.
namespace Nv::KeyUtils {

struct KeyUtilsForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyUtils)
    QML_NAMED_ELEMENT(KeyUtils)
    QML_SINGLETON
};

} // namespace Nv::KeyUtils
