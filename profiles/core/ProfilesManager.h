#pragma once

#include "profiles/core/IWebProfileImporter.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfileIo.h"
#include "services/notifications/ToastNotifications.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <type_traits>

namespace Profiles {

// The one collection of profiles: the active and the default profile, the
// profile files and the user's operations on profiles.
class ProfilesManager : public QObject
{
    Q_OBJECT

public:
    enum class ToastMessage {
        Created = 0,
        Duplicated = 1,
        Exported = 2,
        ExportFailed = 3,
        Imported = 4,
        ImportFailed = 5,
        Removed = 6,
        Renamed = 7,
        Reset = 8,
    };

    ProfilesManager(const ProfilePropertyFactoriesProviderPtr &fp, const ProfileIoPtr &io,
                    const WebProfiles::IWebProfileImporterPtr &webImporter,
                    const ToastNotifications::IToastNotificationsManagerPtr &tnm, QObject *parent = nullptr);
    ~ProfilesManager() override;

    // Collection.
    void add(const ProfilePtr &profile, bool makeActive);
    void remove(const Global::ProfileId &id);
    [[nodiscard]] ProfilePtr profile(const Global::ProfileId &id) const;
    [[nodiscard]] QList<ProfilePtr> profiles() const;
    [[nodiscard]] bool hasProfile(const Global::ProfileId &id) const;
    [[nodiscard]] Global::ProfileId activeProfileId() const;
    [[nodiscard]] Global::ProfileId defaultProfileId() const;
    void activate(const Global::ProfileId &id);
    void setDefault(const Global::ProfileId &id);
    void setProfileSwitchBlocked(bool blocked);
    void restoreSettings(const Global::ProfileId &fallbackDefaultId);

    // Storage. `init` reads the stored profiles and waits for them; `load`
    // reads them on the thread pool and fills the collection once they are
    // read, on this object's thread (at once when there is no file to read).
    // Either way the collection ends with an
    // active and a default profile, then `loaded` is emitted.
    void init();
    [[nodiscard]] QFuture<std::true_type> load();
    // Between `load` and the end of its reading.
    [[nodiscard]] bool isLoading() const;
    QFuture<void> save(const Profile &profile);
    // Every profile's save, and the imports still under way.
    [[nodiscard]] QFuture<std::true_type> saveAll();
    // False from a failed save until every profile is written again: a
    // failure met before anyone listened to changesNotKept is read here.
    [[nodiscard]] bool allChangesKept() const;
    // The last failed save failed for want of room on the disk: the retry
    // writes the changes once there is room.
    [[nodiscard]] bool changesWaitForRoom() const;
    [[nodiscard]] static QString storageDirPath();
    [[nodiscard]] static QString profileFileName(const Global::ProfileId &id);
    [[nodiscard]] QString profileFilePath(const Global::ProfileId &id) const;

    // Operations.
    Global::ProfileId create(const Global::ProfileId &sourceId, const QString &name);
    void createDefault();
    void duplicate(const Global::ProfileId &id);
    void rename(const Global::ProfileId &id, const QString &name);
    void resetToDefault(const Global::ProfileId &id);
    [[nodiscard]] bool isAppLinked(const QUrl &appPath) const;
    [[nodiscard]] std::optional<ProfilePtr> linkedProfile(const QUrl &appPath) const;
    void setLinkedApp(const Global::ProfileId &id, const QUrl &appPath);
    void exportProfile(const Global::ProfileId &id, const QUrl &filePath);
    void importProfile(const QUrl &filePath);

    [[nodiscard]] static QString toastText(ToastMessage message);
    // The error toast of a failed import: why, where the profile could not be kept.
    [[nodiscard]] static QString importFailureText(const QException &failure);
    // The error toast of a failed export, with its cause where the user can
    // do something about it.
    [[nodiscard]] static QString exportFailureText(const QException &failure);
    // The error toast of a profile just made whose first save failed, for
    // want of room on the disk where `noRoom`.
    [[nodiscard]] static QString notKeptText(const QString &name, bool noRoom = false);

signals:
    void activeIdAboutToChange(Global::ProfileId id);
    void activeIdChanged(Global::ProfileId id);
    void defaultIdChanged(Global::ProfileId id);
    void profileAdded(Global::ProfileId id);
    void profileAboutToBeRemoved(Global::ProfileId id);
    void profileRemoved(Global::ProfileId id);
    // An imported profile joined the collection (never as the active one);
    // `externalActions` lists what its bindings would open or run.
    void profileImported(Global::ProfileId id, const QStringList &externalActions);
    // The stored profiles are in the collection, with its active and default.
    void loaded();
    // A profile's save did not reach its file: its changes are not kept
    // until a later write lands. Emitted once until every profile is
    // written again, which changesKept then tells.
    void changesNotKept();
    void changesKept();

private:
    // `landed`, where given, is told whether the write reached the file.
    QFuture<void> save(const Profile &profile, const std::function<void(bool landed)> &landed);
    // A profile just made is said made, by `made`, once its file is written,
    // as an import is; where that fails it is said not to be kept.
    void saveMade(const Profile &profile, const QString &made);
    QFuture<QList<ProfileIo::LoadedProfile>> startLoading();
    void finishLoading(QFuture<QList<ProfileIo::LoadedProfile>> loading);
    void scheduleSave(const Global::ProfileId &id);
    // The profile's file written, in the folder made first where it is missing.
    QFuture<void> writeFile(const Profile &profile);
    // An imported profile, its file written, joins the collection with its
    // pictures; `base` is the name it came with.
    void takeImported(const ProfilePtr &copy, const QString &base, AssetsStorage::StagedPictures &pictures);
    void onSaved(const Global::ProfileId &id, const QString &name);
    void onSaveFailed(const Global::ProfileId &id, const QString &name, const QException &failure);
    void retryFailedSaves();
    void settleIfAllSaved();
    void removeFile(const Global::ProfileId &id);
    // False, with why in `refusal`, when the profiles folder can't be made
    // or is not this user's own.
    bool ensureStorageDir(QString *refusal = nullptr);
    // One loaded profile per id, the others logged and left on disk.
    QList<ProfileIo::LoadedProfile> keepOnePerId(QList<ProfileIo::LoadedProfile> loaded) const;
    std::optional<Global::ProfileId> storedId(const char *key) const;
    void showToast(const QString &text, bool isError);

    ProfilePtr makeNewProfile() const;
    ProfilePtr makeProfileCopy(const Profile &source, const QString &name) const;
    ProfilePtr makeDuplicate(const Profile &source) const;
    QStringList profileNames(const Global::ProfileId &except) const;
    QString indexedName(const QString &base, const Global::ProfileId &except) const;
    QString copyName(const QString &base) const;
    QString importedName(const QString &base) const;
    QString uniqueName(const QString &name, const Global::ProfileId &except) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ProfilesManagerPtr = std::shared_ptr<ProfilesManager>;

} // namespace Profiles
