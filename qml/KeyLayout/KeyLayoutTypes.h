#pragma once

#include "ui/keylayout/KeyLayoutModel.h"

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

// QML names of the key layout's model and its view filter; the core model
// owns the one model, views make their own filters.
namespace Nv::KeyLayout {

struct KeyLayoutModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyLayout::KeyLayoutModel)
    QML_NAMED_ELEMENT(KeyLayoutModel)
    QML_UNCREATABLE("")
};

struct KeyLayoutProxyModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::KeyLayout::KeyLayoutProxyModel)
    QML_NAMED_ELEMENT(KeyLayoutProxyModel)
};

struct AbstractItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

} // namespace Nv::KeyLayout
