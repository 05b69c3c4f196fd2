#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace Translations {

// The compiled catalogues live in the program's resources under this folder,
// one per language: "Dunmore_de.qm", "Dunmore_en.qm", "Dunmore_fr.qm".
inline constexpr auto CatalogueDirectory = ":/translations";
inline constexpr auto CatalogueName = "Dunmore";
inline constexpr auto CataloguePrefix = "Dunmore_";

// Loads the catalogue that best fits `locale` ("Dunmore_de" for German, and so
// on) into `translator`; false when no catalogue fits.
bool loadCatalogue(QTranslator &translator, const QLocale &locale);

} // namespace Translations
