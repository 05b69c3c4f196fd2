#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Translator {

// The user-interface language: picks it at start from the settings or else
// the installer's language, loads its catalogue into the one translator of
// the program, stores every choice and announces it. GUI thread only.
class Translator : public QObject
{
    Q_OBJECT

public:
    // The language the installer ran in, a code such as "de".
    using LanguageSource = std::function<QString()>;

    explicit Translator(QObject *parent = nullptr);
    // The same with another source of the installer's language (tests).
    Translator(LanguageSource installerLanguage, QObject *parent = nullptr);
    ~Translator() override;

    [[nodiscard]] QString language() const;
    // The codes of the catalogues found, in the folder's order.
    [[nodiscard]] QStringList availableLanguages() const;
    // `lang` must be one of availableLanguages().
    void setLanguage(const QString &lang);

    // Here the installer's language is the desktop's.
    [[nodiscard]] static QString desktopLanguage();

signals:
    // The new code is current and stored.
    void languageChanged();
    // The new catalogue is loaded, or failed to load.
    void translationsReloaded();

private:
    struct Impl;

    void init(const LanguageSource &installerLanguage);
    [[nodiscard]] QString installerLanguage(const LanguageSource &source) const;

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Translator
