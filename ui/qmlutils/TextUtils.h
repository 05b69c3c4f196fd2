#pragma once

#include <QObject>
#include <QString>

namespace Ui {

// The text rules of the program's own C++ for the screens' fields.
class TextUtils : public QObject
{
    Q_OBJECT

public:
    TextUtils();
    ~TextUtils() override;

    // The first `length` UTF-16 units of `name`, never half a character
    // (NameUtils::cutName): what a bounded name field keeps.
    Q_INVOKABLE QString cutName(const QString &name, int length) const;
};

} // namespace Ui
