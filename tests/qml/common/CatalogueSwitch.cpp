#include "qml/common/CatalogueSwitch.h"

#include "translations/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>

namespace TestBench {

CatalogueSwitch::~CatalogueSwitch()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

bool CatalogueSwitch::use(const QString &language, QQmlEngine *engine)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    bool loaded = true;
    if (!language.isEmpty()) {
        m_translator = std::make_unique<QTranslator>();
        loaded = Translations::loadCatalogue(*m_translator, QLocale(language));
        if (loaded)
            QCoreApplication::installTranslator(m_translator.get());
    }
    if (engine)
        engine->retranslate();
    return loaded;
}

} // namespace TestBench
