#include "ui/qmlutils/StepIntValidator.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <algorithm>

namespace Ui {

NV_STATIC_LOGGING_CATEGORY(lcStepIntValidator, "ui.qml.step_int_validator")

namespace {

// In 64 bits: the distance from bottom of any int the field can hold
// exceeds 32 bits when bottom is negative.
qint64 remainder(qint64 value, int bottom, int step)
{
    return (value - bottom) % step;
}

// An optional sign, then ASCII digits only: what the base validator would
// also take from the locale (its group separators, its own digits) is not
// read back by the field as the number it shows.
bool isPlainInteger(const QString &text)
{
    const qsizetype digitsFrom = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    }
    return true;
}

} // namespace

StepIntValidator::StepIntValidator() = default;

StepIntValidator::~StepIntValidator() = default;

int StepIntValidator::step() const
{
    return m_step;
}

void StepIntValidator::setStep(int newStep)
{
    if (m_step == newStep)
        return;
    NV_ASSERT(newStep > 0, "The step must be positive.");
    m_step = newStep;
    emit stepChanged();
}

bool StepIntValidator::clampsOutOfRange() const
{
    return m_clampsOutOfRange;
}

void StepIntValidator::setClampsOutOfRange(bool clamps)
{
    if (m_clampsOutOfRange == clamps)
        return;
    m_clampsOutOfRange = clamps;
    emit clampsOutOfRangeChanged();
}

QValidator::State StepIntValidator::validate(QString &input, int & /*pos*/) const
{
    // Blanks alone are an empty number, blanks around one no part of it.
    QString number = input.trimmed();
    if (number.isEmpty())
        return Intermediate;
    if (!isPlainInteger(number)) {
        // Told, not changed: validating changes nothing of the validator.
        emit const_cast<StepIntValidator *>(this)->notANumberRefused(input);
        return Invalid;
    }
    int numberPos = 0;
    const State state = QIntValidator::validate(number, numberPos);
    if (state == Invalid) {
        // A minus where the range has no room for one stays refused, as a
        // key that does nothing; digits beyond the bound's make a number out
        // of range, which the field tells whole.
        return number.startsWith(u'-') && bottom() >= 0 ? Invalid : Intermediate;
    }
    if (state != Acceptable)
        return state;
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok)
        return Invalid;
    return remainder(value, bottom(), m_step) == 0 ? Acceptable : Intermediate;
}

double StepIntValidator::numberOf(const QString &text) const
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    return ok ? double(value) : qQNaN();
}

void StepIntValidator::fixup(QString &input) const
{
    bool ok = false;
    const int value = input.trimmed().toInt(&ok, 10);
    if (!ok || (!m_clampsOutOfRange && (value < bottom() || value > top())))
        return;
    const qint64 r = remainder(value, bottom(), m_step);
    if (r == 0)
        return;
    // Half a step rounds up; below bottom (a negative remainder) moves up.
    const qint64 candidate = m_step * 0.5 > r ? value - r : value + (m_step - r);
    input = QString::number(std::max<qint64>(std::min<qint64>(candidate, top()), bottom()));
}

} // namespace Ui
