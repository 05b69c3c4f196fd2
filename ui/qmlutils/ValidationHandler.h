#pragma once

#include <QObject>
#include <QString>
#include <QValidator>

namespace Ui {

// Whether a validator accepts a string that no text field holds (a path
// picked in a dialog). The input itself is never changed.
class ValidationHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged REQUIRED FINAL)
    Q_PROPERTY(QValidator *validator READ validator WRITE setValidator NOTIFY validatorChanged REQUIRED FINAL)
    Q_PROPERTY(bool acceptableInput READ acceptableInput NOTIFY acceptableInputChanged FINAL)

public:
    ValidationHandler();
    ~ValidationHandler() override;

    [[nodiscard]] QString input() const;
    void setInput(const QString &input);
    [[nodiscard]] QValidator *validator() const;
    void setValidator(QValidator *validator);
    [[nodiscard]] bool acceptableInput() const;

signals:
    void inputChanged();
    void validatorChanged();
    void acceptableInputChanged();

private:
    void evaluate();

    QString m_input;
    QValidator *m_validator = nullptr;
    bool m_acceptableInput = false;
};

} // namespace Ui
