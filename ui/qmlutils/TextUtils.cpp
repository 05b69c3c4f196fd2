#include "ui/qmlutils/TextUtils.h"

#include "foundation/NameUtils.h"

namespace Ui {

TextUtils::TextUtils() = default;

TextUtils::~TextUtils() = default;

QString TextUtils::cutName(const QString &name, int length) const
{
    return NameUtils::cutName(name, length);
}

QString TextUtils::withoutControls(const QString &text) const
{
    return NameUtils::withoutControls(text);
}

QString TextUtils::cutNameKeeping(const QString &name, int length) const
{
    return NameUtils::cutNameKeeping(name, length);
}

bool TextUtils::showsNothing(const QString &name) const
{
    return NameUtils::showsNothing(name);
}

} // namespace Ui
