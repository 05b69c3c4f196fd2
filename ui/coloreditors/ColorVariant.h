#pragma once

#include <QColor>
#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>

#include <utility>

namespace Ui {

// The kinds of colour a lighting effect takes.
namespace ColorType {
Q_NAMESPACE

enum EnumType : int {
    SingleColor = 0,
    DualColor = 1,
    Gradient = 2,
};
Q_ENUM_NS(EnumType)

} // namespace ColorType

// One stop of a gradient; time runs from 0 at the start to 1 at the end.
class GradientPoint
{
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
    Q_PROPERTY(double time MEMBER time CONSTANT FINAL)

public:
    GradientPoint() = default;
    GradientPoint(const QColor &color, double time);

    QColor color;
    double time = 0.0;
};

// Equal colours and times equal within 1e-12 (relative; absolute next to 0).
[[nodiscard]] bool operator==(const GradientPoint &a, const GradientPoint &b);
[[nodiscard]] inline bool operator!=(const GradientPoint &a, const GradientPoint &b)
{
    return !(a == b);
}
QDebug operator<<(QDebug debug, const GradientPoint &point);

// The stops in order; the owners keep the times ascending within 0..1.
using Gradient = QList<GradientPoint>;

// One colour, a pair or a gradient under one type tag. Every slot is kept
// whatever the type, so switching the type finds the colours last used in
// that mode still there.
class ColorVariant
{
    Q_GADGET
    Q_PROPERTY(Ui::ColorType::EnumType type READ type CONSTANT FINAL)
    Q_PROPERTY(QColor singleColor READ singleColor WRITE setSingleColor FINAL)
    Q_PROPERTY(QColor dualColor1 READ dualColor1 WRITE setDualColor1 FINAL)
    Q_PROPERTY(QColor dualColor2 READ dualColor2 WRITE setDualColor2 FINAL)
    Q_PROPERTY(QList<Ui::GradientPoint> gradient READ gradient WRITE setGradient FINAL)

public:
    ColorVariant() = default;
    explicit ColorVariant(const QColor &color);
    explicit ColorVariant(const std::pair<QColor, QColor> &colors);
    explicit ColorVariant(const Gradient &gradient);

    [[nodiscard]] ColorType::EnumType type() const { return m_type; }
    [[nodiscard]] QColor singleColor() const { return m_singleColor; }
    [[nodiscard]] QColor dualColor1() const { return m_dualColor1; }
    [[nodiscard]] QColor dualColor2() const { return m_dualColor2; }
    [[nodiscard]] Gradient gradient() const { return m_gradient; }

    // Each stores its slot alone; the type stays.
    void setSingleColor(const QColor &color) { m_singleColor = color; }
    void setDualColor1(const QColor &color) { m_dualColor1 = color; }
    void setDualColor2(const QColor &color) { m_dualColor2 = color; }
    void setGradient(const Gradient &gradient) { m_gradient = gradient; }
    // The slots stay as they are.
    void setType(ColorType::EnumType type) { m_type = type; }

    // "SingleColor{#ff0000}", "DualColor{#ff0000;#0000ff}", the gradient's
    // text, or nothing for a type outside the enumeration.
    [[nodiscard]] QString toString() const;

private:
    ColorType::EnumType m_type = ColorType::SingleColor;
    QColor m_singleColor;
    QColor m_dualColor1;
    QColor m_dualColor2;
    Gradient m_gradient;
};

// Every slot counts, whatever the type.
[[nodiscard]] bool operator==(const ColorVariant &a, const ColorVariant &b);
[[nodiscard]] inline bool operator!=(const ColorVariant &a, const ColorVariant &b)
{
    return !(a == b);
}
QDebug operator<<(QDebug debug, const ColorVariant &variant);

// "Gradient[{t:0 #ff0000}; {t:1 #0000ff}]"; "Gradient[]" without stops.
[[nodiscard]] QString gradientToString(const Gradient &gradient);

using ColorTypeSet = QSet<ColorType::EnumType>;
// An empty set with room for every colour type.
[[nodiscard]] ColorTypeSet makeColorTypeSet();

} // namespace Ui

Q_DECLARE_METATYPE(Ui::GradientPoint)
Q_DECLARE_METATYPE(Ui::ColorVariant)
