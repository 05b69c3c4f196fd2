#pragma once

#include "translations/ITranslatable.h"

#include <QAbstractListModel>
#include <QObject>
#include <QUrl>

#include <memory>

namespace CommonUtils {
enum class ZipFailure;
}
namespace Platform {
class IAutostartEntry;
}
namespace Profiles {
class ProfileResolvingManager;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace Translator {
class Translator;
}

namespace Ui::AppSettings {

// The user-interface languages: their values, codes and display names.
namespace Language {
Q_NAMESPACE
enum EnumType { En = 0, EnDebug = 1, De = 2, Fr = 3 };
Q_ENUM_NS(EnumType)
} // namespace Language

// What the user is told where the autostart entry refused a write, or was
// found not to be the program's (its refusal), in the language of the moment.
QString autostartRefusalText(const Platform::IAutostartEntry &entry);

QString languageCode(Language::EnumType language);
// Translated at every call, except the debug language's.
QString languageName(Language::EnumType language);
Language::EnumType languageFromCode(const QString &code);

// The application settings page's model: the language list that switches the
// translator, starting with the desktop session, the reset of the remembered
// answer of the connection popup and the export of the logs (with the
// profile data when asked). Stores nothing of its own. GUI thread only.
class AppSettingsModel : public ::Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *languagesModel READ languagesModel CONSTANT FINAL)
    Q_PROPERTY(bool autoStart READ autoStart WRITE setAutoStart NOTIFY autoStartChanged FINAL)

public:
    AppSettingsModel(const std::shared_ptr<::Translator::Translator> &translator,
                     const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager,
                     const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                     const std::shared_ptr<::Platform::IAutostartEntry> &autostart,
                     // The program the entry starts; empty: this one.
                     const QString &autostartProgram = {}, QObject *parent = nullptr);
    ~AppSettingsModel() override;

    QAbstractListModel *languagesModel() const;
    bool autoStart() const;
    // Writes the entry, then reads it back: a failed write leaves the state
    // (and the switch, which is told again) as it was, and says why.
    void setAutoStart(bool enabled);

    // The archive holds "logs/..." and, with `saveUserProfiles`, "profiles/...",
    // "assets/..." and the settings file, each under its name; nothing else
    // of the data folder (no downloaded installer) and no symbolic link. A
    // target in the data folders, or the settings file, is refused; every
    // failure is told by a toast with its reason, and loses nothing.
    Q_INVOKABLE void saveLogs(const QUrl &fileUrl, bool saveUserProfiles);
    Q_INVOKABLE void resetProfileConflictPopup();

public slots:
    void onLanguageIndexChanged(int index);

signals:
    void autoStartChanged();

protected:
    void retranslate() override;

private:
    void updateLanguagesModel();
    static QString exportFailureText(CommonUtils::ZipFailure failure);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::AppSettings
