#pragma once

#include <QValidator>

namespace Ui {

// Text whose UTF-8 form fits `sizeInBytes`. Longer text stays editable
// (Intermediate), and fixup cuts it at a character boundary.
class Utf8StringValidator : public QValidator
{
    Q_OBJECT
    Q_PROPERTY(int sizeInBytes READ sizeInBytes WRITE setSizeInBytes NOTIFY sizeInBytesChanged FINAL)

public:
    Utf8StringValidator();
    ~Utf8StringValidator() override;

    [[nodiscard]] int sizeInBytes() const;
    void setSizeInBytes(int sizeInBytes);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void sizeInBytesChanged();

private:
    int m_sizeInBytes = 0;
};

} // namespace Ui
