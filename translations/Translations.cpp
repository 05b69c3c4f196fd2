#include "translations/Translations.h"

#include <QTranslator>

namespace Translations {

bool loadCatalogue(QTranslator &translator, const QLocale &locale)
{
    return translator.load(locale, QLatin1String(CatalogueName), QStringLiteral("_"),
                           QLatin1String(CatalogueDirectory));
}

} // namespace Translations
