#pragma once

#include "rendering/svg/SvgPainterHelper.h"
#include "rendering/svg/SvgParameters.h"

#include <QtQml/qqml.h>

// QML names of the native types of Nv.SvgUtils. The types themselves stay
// free of QML so that the rendering library needs no QML engine.
namespace Nv::SvgUtils {

struct SvgPainterHelperForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::SvgUtils::SvgPainterHelper)
    QML_NAMED_ELEMENT(SvgPainterHelper)
};

namespace SvgPainterCommandForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::SvgUtils::SvgPainterCommand)
QML_NAMED_ELEMENT(SvgPainterCommand)
} // namespace SvgPainterCommandForeign

} // namespace Nv::SvgUtils
