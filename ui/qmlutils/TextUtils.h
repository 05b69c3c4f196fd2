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

    // At most the first `length` UTF-16 units of `name`, ending with a
    // whole character as the user sees it (NameUtils::cutName): what a
    // bounded name field keeps.
    Q_INVOKABLE QString cutName(const QString &name, int length) const;
    // `text` without control characters (NameUtils::withoutControls): what
    // a name field hands on of what was pasted or typed.
    Q_INVOKABLE QString withoutControls(const QString &text) const;
    // As cutName, counting only what withoutControls keeps
    // (NameUtils::cutNameKeeping): the controls a name drops take nothing of
    // its bound.
    Q_INVOKABLE QString cutNameKeeping(const QString &name, int length) const;
    // Whether nothing of `name` shows (NameUtils::showsNothing): a name
    // field takes it as empty.
    Q_INVOKABLE bool showsNothing(const QString &name) const;
};

} // namespace Ui
