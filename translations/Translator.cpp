#include "translations/Translator.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "foundation/SettingsValues.h"
#include "translations/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

NV_LOGGING_CATEGORY(lcTranslator, "translator")

namespace Translator {

namespace {

const QString languageKey = QStringLiteral("language");
const QString fallbackLanguage = QStringLiteral("en");

} // namespace

struct Translator::Impl
{
    QStringList availableLanguages;
    QString language;
    QTranslator translator;
};

Translator::Translator(QObject *parent)
    : Translator(&Translator::desktopLanguage, parent)
{
}

Translator::Translator(LanguageSource installerLanguage, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    init(installerLanguage);
}

Translator::~Translator() = default;

QString Translator::desktopLanguage()
{
    return QLocale::languageToCode(QLocale::system().language());
}

void Translator::init(const LanguageSource &installerLanguage)
{
    qCDebug(lcTranslator) << "Initializing translations...";
    const QDir qmFilesDir{QLatin1String(Translations::CatalogueDirectory)};
    NV_ASSERT(qmFilesDir.isReadable(), "Invalid assets dir.");
    const qsizetype prefixLength = QLatin1String(Translations::CataloguePrefix).size();
    const QStringList files =
            qmFilesDir.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::NoSort);
    for (const QString &file : files)
        impl().availableLanguages.append(file.section(QLatin1Char('.'), 0, 0).mid(prefixLength));
    qCDebug(lcTranslator) << "Available languages:" << impl().availableLanguages;

    QCoreApplication::installTranslator(&impl().translator);

    // A refused value counts as absent.
    const std::optional<QString> stored = CommonUtils::readTextSetting(languageKey);
    if (!stored) {
        qCInfo(lcTranslator) << "Settings contain no language, use default.";
        setLanguage(this->installerLanguage(installerLanguage));
    } else if (const QString value = *stored; impl().availableLanguages.contains(value)) {
        qCInfo(lcTranslator) << "Settings language:" << value;
        setLanguage(value);
    } else {
        qCInfo(lcTranslator).noquote()
                << QStringLiteral("Settings contain invalid language \"%1\", fall back to default.")
                           .arg(value.size() > 40 ? value.left(40) + QStringLiteral("...") : value);
        setLanguage(this->installerLanguage(installerLanguage));
    }
}

QString Translator::installerLanguage(const LanguageSource &source) const
{
    // A language without a catalogue must not stop the start.
    const QString language = source ? source() : QString();
    return impl().availableLanguages.contains(language) ? language : fallbackLanguage;
}

QString Translator::language() const
{
    return impl().language;
}

QStringList Translator::availableLanguages() const
{
    return impl().availableLanguages;
}

void Translator::setLanguage(const QString &lang)
{
    NV_ASSERT(!lang.isEmpty() && impl().availableLanguages.contains(lang), QStringLiteral("Invalid language: ") + lang);
    if (lang == impl().language)
        return;
    impl().language = lang;
    CommonUtils::writeSetting(languageKey, lang);
    emit languageChanged();
    if (impl().translator.load(QLatin1String(Translations::CataloguePrefix) + lang,
                               QLatin1String(Translations::CatalogueDirectory)))
        qCDebug(lcTranslator) << "Loaded" << lang << "translations.";
    else
        qCWarning(lcTranslator) << "Failed to load" << lang << "translations.";
    emit translationsReloaded();
}

} // namespace Translator
