#pragma once

#include <QIntValidator>

namespace Ui {

// An integer within [bottom, top] that also lies on the grid of `step` from
// bottom; fixup moves a number to the nearest grid point within the range.
// Without `clampsOutOfRange` it leaves a number outside the range as it is,
// for the field to refuse it rather than pull it to a bound.
//
// Only plain decimal digits after an optional sign make a number, whatever
// the locale: a group or decimal separator ("1,000", "2,5") is no part of
// one. An edit that would make such a text is refused and told by
// notANumberRefused, for the field to say why. Blanks around a number are no
// part of it (" 7" is 7) and are left in the text, so that a field names
// what was typed. A number with more digits than the range's bound is out
// of range, as any other, not refused as a keystroke: the field tells it
// whole once it is left.
class StepIntValidator : public QIntValidator
{
    Q_OBJECT
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged FINAL)
    Q_PROPERTY(bool clampsOutOfRange READ clampsOutOfRange WRITE setClampsOutOfRange NOTIFY clampsOutOfRangeChanged
                       FINAL)

public:
    StepIntValidator();
    ~StepIntValidator() override;

    [[nodiscard]] int step() const;
    // The step is always positive.
    void setStep(int newStep);
    [[nodiscard]] bool clampsOutOfRange() const;
    void setClampsOutOfRange(bool clamps);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    // The number a text validate() does not refuse stands for, its blanks
    // around left out; NaN for one that makes no number (empty, a lone sign).
    Q_INVOKABLE [[nodiscard]] double numberOf(const QString &text) const;

signals:
    void stepChanged();
    void clampsOutOfRangeChanged();
    // Told from within validate(): a receiver must not edit the text there.
    void notANumberRefused(const QString &text);

private:
    int m_step = 1;
    bool m_clampsOutOfRange = true;
};

} // namespace Ui
