#pragma once

#include "ui/mediadock/MediaDockImageModels.h"
#include "ui/mediadock/MediaDockLayoutModel.h"
#include "ui/mediadock/MediaDockModel.h"
#include "ui/mediadock/MediaDockSettingsModel.h"

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

// The media-dock models by name for QML; the program makes them all.
namespace Nv::MediaDock {

struct MediaDockAssetsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::MediaDock::MediaDockAssetsModel)
    QML_NAMED_ELEMENT(MediaDockAssetsModel)
    QML_UNCREATABLE("")
};

struct MediaDockImageEditModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::MediaDock::MediaDockImageEditModel)
    QML_NAMED_ELEMENT(MediaDockImageEditModel)
    QML_UNCREATABLE("")
};

struct MediaDockImageModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::MediaDock::MediaDockImageModel)
    QML_NAMED_ELEMENT(MediaDockImageModel)
    QML_UNCREATABLE("")
};

struct MediaDockLayoutModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::MediaDock::MediaDockLayoutModel)
    QML_NAMED_ELEMENT(MediaDockLayoutModel)
    QML_UNCREATABLE("")
};

struct MediaDockModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::MediaDock::MediaDockModel)
    QML_NAMED_ELEMENT(MediaDockModel)
    QML_UNCREATABLE("")
};

struct MediaDockSettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::MediaDock::MediaDockSettingsModel)
    QML_NAMED_ELEMENT(MediaDockSettingsModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::MediaDock
