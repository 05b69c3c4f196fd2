#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace Translations {

// The compiled catalogues live in the program's resources under this folder.
inline constexpr auto CatalogueDirectory = ":/i18n";
inline constexpr auto CatalogueName = "Dunmore";

// Loads the catalogue that best fits `locale` ("Dunmore_de" for German, and so
// on) into `translator`; false when no catalogue fits.
bool loadCatalogue(QTranslator &translator, const QLocale &locale);

// The locale the user chose in the "language" setting (a locale name such as
// "de" or "fr_FR"), else the system's.
[[nodiscard]] QLocale preferredLocale(const QString &languageSetting);

} // namespace Translations
