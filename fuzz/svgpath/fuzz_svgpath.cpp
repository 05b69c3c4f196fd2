// Path data from the device manifests: any text either parses or is refused
// with SvgPathDataError, and what parses builds a painter path.
#include "rendering/svg/PainterPathBuilder.h"
#include "rendering/svg/SvgPathData.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool refused = Ui::SvgUtils::pathDataError(text).has_value();
    try {
        const Ui::SvgUtils::SvgCommands commands = Ui::SvgUtils::parsePathData(text, QPointF(3.5, -2));
        if (refused)
            std::abort(); // the check and the parser must agree
        const QPainterPath path = Ui::SvgUtils::buildPainterPath(commands);
        (void)path.boundingRect();
        (void)path.contains(QPointF(1, 1));
    } catch (const Ui::SvgUtils::SvgPathDataError &error) {
        if (!refused || !*error.what())
            std::abort();
    }
    return 0;
}
