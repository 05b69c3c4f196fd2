#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

class QQmlEngine;

namespace TestBench {

// The program's catalogue of one language installed in the application,
// in place of the one installed before.
class CatalogueSwitch
{
public:
    CatalogueSwitch() = default;
    ~CatalogueSwitch();
    CatalogueSwitch(const CatalogueSwitch &) = delete;
    CatalogueSwitch &operator=(const CatalogueSwitch &) = delete;

    // Installs the catalogue of `language` ("de", "fr", "en"; "" for none)
    // and translates the engine's documents again; false when it does not load.
    bool use(const QString &language, QQmlEngine *engine);

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace TestBench
