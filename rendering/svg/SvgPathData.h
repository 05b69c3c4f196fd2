#pragma once

#include "rendering/svg/SvgCommands.h"

#include <QByteArray>
#include <QException>
#include <QPointF>
#include <QString>

#include <optional>

namespace Ui::SvgUtils {

// Path data that departs from the grammar. `token` is the command letter with
// its numbers as written.
class SvgPathDataError : public QException
{
public:
    SvgPathDataError(QString message, QString token);
    ~SvgPathDataError() override;

    const char *what() const noexcept override;
    void raise() const override;
    SvgPathDataError *clone() const override;

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const QString &token() const { return m_token; }

private:
    QString m_message;
    QString m_token;
    QByteArray m_what;
};

// One command per letter, in text order. Upper-case coordinates are moved by
// `offset`; of lower-case ones only the opening relative move's first point,
// since that one is taken from the origin. Text without a command letter
// gives an empty list. Throws SvgPathDataError on malformed text.
[[nodiscard]] SvgCommands parsePathData(const QString &text, const QPointF &offset);

// The check where path data enters the program: the error text for malformed
// path data, nothing for valid (also empty) data.
[[nodiscard]] std::optional<QString> pathDataError(const QString &text);

} // namespace Ui::SvgUtils
