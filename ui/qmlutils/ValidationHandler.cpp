#include "ui/qmlutils/ValidationHandler.h"

namespace Ui {

ValidationHandler::ValidationHandler() = default;

ValidationHandler::~ValidationHandler() = default;

QString ValidationHandler::input() const
{
    return m_input;
}

void ValidationHandler::setInput(const QString &input)
{
    if (m_input == input)
        return;
    m_input = input;
    evaluate();
    emit inputChanged();
}

QValidator *ValidationHandler::validator() const
{
    return m_validator;
}

void ValidationHandler::setValidator(QValidator *validator)
{
    if (m_validator == validator)
        return;
    m_validator = validator;
    evaluate();
    emit validatorChanged();
}

bool ValidationHandler::acceptableInput() const
{
    return m_acceptableInput;
}

void ValidationHandler::evaluate()
{
    bool acceptable = false;
    if (m_validator) {
        // The validator may edit what it is given; the input stays as it is.
        QString copy = m_input;
        int pos = 0;
        acceptable = m_validator->validate(copy, pos) == QValidator::Acceptable;
    }
    if (acceptable == m_acceptableInput)
        return;
    m_acceptableInput = acceptable;
    emit acceptableInputChanged();
}

} // namespace Ui
