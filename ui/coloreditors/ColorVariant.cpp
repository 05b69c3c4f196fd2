#include "ui/coloreditors/ColorVariant.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QMetaEnum>
#include <QTextStream>

#include <algorithm>
#include <cmath>

NV_LOGGING_CATEGORY(lcColorVariant, "ui.color_editors.colorvariant")

namespace Ui {

namespace {

bool sameTime(double a, double b)
{
    // A NaN fails every comparison below, so it equals nothing.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

GradientPoint::GradientPoint(const QColor &color, double time)
    : color(color)
    , time(time)
{
}

bool operator==(const GradientPoint &a, const GradientPoint &b)
{
    return a.color == b.color && sameTime(a.time, b.time);
}

QDebug operator<<(QDebug debug, const GradientPoint &point)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "GradientPoint(" << point.color.name() << ";" << point.time << ")";
    return debug;
}

ColorVariant::ColorVariant(const QColor &color)
    : m_type(ColorType::SingleColor)
    , m_singleColor(color)
{
}

ColorVariant::ColorVariant(const std::pair<QColor, QColor> &colors)
    : m_type(ColorType::DualColor)
    , m_dualColor1(colors.first)
    , m_dualColor2(colors.second)
{
}

ColorVariant::ColorVariant(const Gradient &gradient)
    : m_type(ColorType::Gradient)
    , m_gradient(gradient)
{
}

QString ColorVariant::toString() const
{
    switch (m_type) {
    case ColorType::SingleColor:
        return QStringLiteral("SingleColor{%1}").arg(m_singleColor.name());
    case ColorType::DualColor:
        return QStringLiteral("DualColor{%1;%2}").arg(m_dualColor1.name(), m_dualColor2.name());
    case ColorType::Gradient:
        return gradientToString(m_gradient);
    }
    return {};
}

bool operator==(const ColorVariant &a, const ColorVariant &b)
{
    return a.type() == b.type() && a.singleColor() == b.singleColor() && a.dualColor1() == b.dualColor1()
        && a.dualColor2() == b.dualColor2() && a.gradient() == b.gradient();
}

QDebug operator<<(QDebug debug, const ColorVariant &variant)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << variant.toString();
    return debug;
}

QString gradientToString(const Gradient &gradient)
{
    QString text;
    QTextStream stream(&text);
    stream << "Gradient[";
    for (qsizetype i = 0; i < gradient.size(); ++i) {
        if (i > 0)
            stream << "; ";
        stream << "{t:" << gradient.at(i).time << ' ' << gradient.at(i).color.name() << '}';
    }
    stream << ']';
    stream.flush();
    return text;
}

ColorTypeSet makeColorTypeSet()
{
    const QMetaObject &meta = ColorType::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator("EnumType"));
    NV_ASSERT(metaEnum.isValid(), "");
    ColorTypeSet set;
    set.reserve(metaEnum.keyCount());
    return set;
}

} // namespace Ui
