#pragma once

#include <QIntValidator>

namespace Ui {

// An integer within [bottom, top] that also lies on the grid of `step` from
// bottom; fixup moves a number to the nearest grid point within the range.
class StepIntValidator : public QIntValidator
{
    Q_OBJECT
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged FINAL)

public:
    StepIntValidator();
    ~StepIntValidator() override;

    [[nodiscard]] int step() const;
    // The step is always positive.
    void setStep(int newStep);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void stepChanged();

private:
    int m_step = 1;
};

} // namespace Ui
