#pragma once

#include "ui/numpad/ImageType.h"
#include "ui/numpad/NumpadAssetsModels.h"
#include "ui/numpad/NumpadImageModels.h"
#include "ui/numpad/NumpadModel.h"

#include <QtQml/qqml.h>

// The numpad models by name for QML, which uses them but never creates
// them, and the kinds' enumeration. The abstract and shared bases are known
// to the tools without a name: QML meets them only as property types.
namespace Nv::Numpad {

struct AbstractImageModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::AbstractImageModel)
    QML_ANONYMOUS
};

struct AbstractImageEditModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::AbstractImageEditModel)
    QML_ANONYMOUS
};

struct StaticImageModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::StaticImageModel)
    QML_ANONYMOUS
};

struct StaticImageEditModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::StaticImageEditModel)
    QML_ANONYMOUS
};

struct StaticAssetsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::StaticAssetsModel)
    QML_ANONYMOUS
};

struct BlackAssetsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::BlackAssetsModel)
    QML_NAMED_ELEMENT(BlackAssetsModel)
    QML_UNCREATABLE("")
};

struct BlackImageEditModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::BlackImageEditModel)
    QML_NAMED_ELEMENT(BlackImageEditModel)
    QML_UNCREATABLE("")
};

struct BlackImageModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::BlackImageModel)
    QML_NAMED_ELEMENT(BlackImageModel)
    QML_UNCREATABLE("")
};

struct CustomAssetsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::CustomAssetsModel)
    QML_NAMED_ELEMENT(CustomAssetsModel)
    QML_UNCREATABLE("")
};

struct CustomImageEditModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::CustomImageEditModel)
    QML_NAMED_ELEMENT(CustomImageEditModel)
    QML_UNCREATABLE("")
};

struct CustomImageModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::CustomImageModel)
    QML_NAMED_ELEMENT(CustomImageModel)
    QML_UNCREATABLE("")
};

struct NumpadModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::NumpadModel)
    QML_NAMED_ELEMENT(NumpadModel)
    QML_UNCREATABLE("")
};

struct SolidAssetsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::SolidAssetsModel)
    QML_NAMED_ELEMENT(SolidAssetsModel)
    QML_UNCREATABLE("")
};

struct SolidImageEditModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::SolidImageEditModel)
    QML_NAMED_ELEMENT(SolidImageEditModel)
    QML_UNCREATABLE("")
};

struct SolidImageModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Numpad::SolidImageModel)
    QML_NAMED_ELEMENT(SolidImageModel)
    QML_UNCREATABLE("")
};

namespace ImageTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Numpad::ImageType)
QML_NAMED_ELEMENT(ImageType)
} // namespace ImageTypeForeign

} // namespace Nv::Numpad
