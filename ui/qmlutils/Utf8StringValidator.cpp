#include "ui/qmlutils/Utf8StringValidator.h"

namespace Ui {

Utf8StringValidator::Utf8StringValidator() = default;

Utf8StringValidator::~Utf8StringValidator() = default;

int Utf8StringValidator::sizeInBytes() const
{
    return m_sizeInBytes;
}

void Utf8StringValidator::setSizeInBytes(int sizeInBytes)
{
    if (m_sizeInBytes == sizeInBytes)
        return;
    m_sizeInBytes = sizeInBytes;
    emit sizeInBytesChanged();
}

QValidator::State Utf8StringValidator::validate(QString &input, int &) const
{
    return input.toUtf8().size() <= m_sizeInBytes ? Acceptable : Intermediate;
}

void Utf8StringValidator::fixup(QString &input) const
{
    const QByteArray bytes = input.toUtf8();
    if (bytes.size() <= m_sizeInBytes)
        return;
    // A sequence cut in the middle decodes as a replacement character, which
    // is longer than what is left of it; drop units until the text fits.
    QString cut = QString::fromUtf8(bytes.left(m_sizeInBytes));
    while (!cut.isEmpty() && cut.toUtf8().size() > m_sizeInBytes)
        cut.chop(1);
    input = cut;
}

} // namespace Ui
