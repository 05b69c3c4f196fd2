#include "profiles/core/ProfilesManager.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NameUtils.h"
#include "foundation/NvAssert.h"
#include "foundation/SaveFile.h"
#include "foundation/Settings.h"
#include "services/assets/StagedPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <utility>

NV_LOGGING_CATEGORY(lcProfileManager, "profile.manager")

namespace Profiles {

namespace {

constexpr int maxNameLength = 25;
constexpr int saveDelayMs = 500;
// A save that failed (a full disk, a folder not writable) is tried again,
// less often while it goes on failing.
constexpr int firstRetryMs = 250;
constexpr int lastRetryMs = 4000;
constexpr auto extension = "tvprofile";
constexpr auto defaultIdKey = "Profiles/defaultId";
constexpr auto lastActiveIdKey = "Profiles/lastActiveId";

QString braced(const Global::ProfileId &id)
{
    return id.toString(QUuid::WithBraces);
}

} // namespace

struct ProfilesManager::Impl
{
    std::weak_ptr<ProfilePropertyFactoriesProvider> factoriesProvider;
    std::weak_ptr<ProfileIo> profileIo;
    std::weak_ptr<WebProfiles::IWebProfileImporter> webImporter;
    std::weak_ptr<ToastNotifications::IToastNotificationsManager> toastsManager;
    Global::ProfileId activeId;
    Global::ProfileId defaultId;
    QHash<Global::ProfileId, ProfilePtr> profiles;
    QHash<Global::ProfileId, std::shared_ptr<QTimer>> saveTimers;
    // The profiles whose last save failed, each logged once until a save
    // lands, and whether it failed for its size. The retry writes the
    // others again; a profile too large waits for a change of it.
    QHash<Global::ProfileId, bool> unsaved;
    QTimer retryTimer;
    int retryMs = firstRetryMs;
    bool notKeptSaid = false;
    bool noRoom = false;
    // Imports read or being written; the quit's save waits for them.
    int importsUnderWay = 0;
    FutureUtils::CompletionWaiters importsEnded;
    QDir storageDir;
    bool profileSwitchBlocked = false;
    bool loadStarted = false;
    bool loaded = false;
    bool noFiles = false;

    std::shared_ptr<ProfileIo> io() const
    {
        auto io = profileIo.lock();
        NV_ASSERT_CAT(lcProfileManager(), io, "Profile IO is not available.");
        return io;
    }
};

ProfilesManager::ProfilesManager(const ProfilePropertyFactoriesProviderPtr &fp, const ProfileIoPtr &io,
                                 const WebProfiles::IWebProfileImporterPtr &webImporter,
                                 const ToastNotifications::IToastNotificationsManagerPtr &tnm, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(fp, QString());
    NV_ASSERT(tnm, QString());
    impl().factoriesProvider = fp;
    impl().profileIo = io;
    impl().webImporter = webImporter;
    impl().toastsManager = tnm;
    impl().storageDir = QDir(storageDirPath());
    impl().retryTimer.setSingleShot(true);
    connect(&impl().retryTimer, &QTimer::timeout, this, &ProfilesManager::retryFailedSaves);
}

ProfilesManager::~ProfilesManager() = default;

void ProfilesManager::add(const ProfilePtr &p, bool makeActive)
{
    NV_ASSERT(p, "Failed to add null profile.");
    const Global::ProfileId id = p->id();
    NV_ASSERT(!impl().profiles.contains(id), u"Profile with id "_qs + braced(id) + u" already exists."_qs);
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(saveDelayMs);
    timer->setSingleShot(true);
    connect(timer.get(), &QTimer::timeout, this, [this, id] {
        if (hasProfile(id))
            save(*profile(id));
    });
    connect(p.get(), &Profile::changed, this, [this, id] { scheduleSave(id); });
    impl().profiles.insert(id, p);
    impl().saveTimers.insert(id, timer);
    emit profileAdded(id);
    if (makeActive)
        activate(id);
}

void ProfilesManager::remove(const Global::ProfileId &id)
{
    NV_ASSERT(hasProfile(id), "Failed to remove, no profile found.");
    NV_ASSERT(id != defaultProfileId(), "Failed to remove, profile is default.");
    if (id == impl().activeId) {
        // The activation can't move to the default while switching is
        // blocked, and the active id must never name a missing profile.
        if (impl().profileSwitchBlocked) {
            qCWarning(lcProfileManager) << "Profile switch blocked. Refuse removing active profile" << braced(id);
            return;
        }
        activate(impl().defaultId);
    }
    emit profileAboutToBeRemoved(id);
    const ProfilePtr removed = impl().profiles.take(id);
    impl().saveTimers.remove(id);
    impl().unsaved.remove(id);
    // Whoever still holds it can change it, but it is never written again.
    removed->disconnect(this);
    removeFile(id);
    emit profileRemoved(id);
    settleIfAllSaved();
    showToast(toastText(ToastMessage::Removed), false);
}

ProfilePtr ProfilesManager::profile(const Global::ProfileId &id) const
{
    const auto found = impl().profiles.constFind(id);
    NV_ASSERT(found != impl().profiles.cend(), u"Has no profile with "_qs + braced(id) + u" id."_qs);
    return found.value();
}

QList<ProfilePtr> ProfilesManager::profiles() const
{
    return impl().profiles.values();
}

bool ProfilesManager::hasProfile(const Global::ProfileId &id) const
{
    return impl().profiles.contains(id);
}

Global::ProfileId ProfilesManager::activeProfileId() const
{
    return impl().activeId;
}

Global::ProfileId ProfilesManager::defaultProfileId() const
{
    return impl().defaultId;
}

void ProfilesManager::activate(const Global::ProfileId &id)
{
    if (impl().profileSwitchBlocked) {
        qCInfo(lcProfileManager) << "Profile switch blocked. Ignore profile" << id << "activation";
        return;
    }
    if (id == impl().activeId)
        return;
    NV_ASSERT(hasProfile(id), "Failed to activate, no profile found.");
    const ProfilePtr previous = impl().profiles.value(impl().activeId);
    const ProfilePtr next = profile(id);
    if (previous) {
        qCInfo(lcProfileManager) << "Switching active profile from" << logName(previous->name()) << "to"
                                 << logName(next->name());
    } else {
        qCInfo(lcProfileManager).noquote().nospace() << "Init active profile \"" << logName(next->name()) << "\" " << braced(id);
    }
    emit activeIdAboutToChange(id);
    impl().activeId = id;
    CommonUtils::writeSetting(lastActiveIdKey, braced(id));
    emit activeIdChanged(id);
}

void ProfilesManager::setDefault(const Global::ProfileId &id)
{
    if (id == impl().defaultId)
        return;
    NV_ASSERT(hasProfile(id), "Failed to set default, no profile found.");
    impl().defaultId = id;
    CommonUtils::writeSetting(defaultIdKey, braced(id));
    profile(id)->enableAllDevices();
    emit defaultIdChanged(id);
}

void ProfilesManager::setProfileSwitchBlocked(bool blocked)
{
    impl().profileSwitchBlocked = blocked;
}

std::optional<Global::ProfileId> ProfilesManager::storedId(const char *key) const
{
    const QVariant value = CommonUtils::readSetting(QLatin1StringView(key));
    if (value.isNull()) {
        qCWarning(lcProfileManager) << "Settings contain no" << key;
        return std::nullopt;
    }
    const Global::ProfileId id = QUuid::fromString(value.toString());
    if (!hasProfile(id)) {
        qCWarning(lcProfileManager) << "Settings contain invalid" << key;
        return std::nullopt;
    }
    return id;
}

void ProfilesManager::restoreSettings(const Global::ProfileId &fallbackDefaultId)
{
    if (const auto stored = storedId(defaultIdKey))
        impl().defaultId = *stored;
    else
        setDefault(fallbackDefaultId);
    qCInfo(lcProfileManager).noquote() << "Default profile:" << braced(impl().defaultId);
    activate(storedId(lastActiveIdKey).value_or(impl().defaultId));
}

void ProfilesManager::init()
{
    QFuture<QList<ProfileIo::LoadedProfile>> loading = startLoading();
    try {
        loading.waitForFinished();
    } catch (const QException &) {
        // Reported by finishLoading.
    }
    finishLoading(loading);
}

QFuture<std::true_type> ProfilesManager::load()
{
    const QFuture<std::true_type> done = FutureUtils::then(
            startLoading(), this, [this](const QFuture<QList<ProfileIo::LoadedProfile>> &loading) {
                finishLoading(loading);
                return std::true_type {};
            });
    // A load given up still leaves a collection to work with.
    return FutureUtils::onCanceled(done, this, [this] {
        if (!impl().loaded)
            finishLoading({});
        return std::true_type {};
    });
}

bool ProfilesManager::isLoading() const
{
    return impl().loadStarted && !impl().loaded;
}

QFuture<QList<ProfileIo::LoadedProfile>> ProfilesManager::startLoading()
{
    NV_ASSERT(impl().profiles.empty() && !impl().loadStarted, "Already initialized.");
    impl().loadStarted = true;
    QString refusal;
    if (ensureStorageDir(&refusal)) {
        impl().io()->removeWriteLeftovers(impl().storageDir.absolutePath());
    } else {
        // Nothing is read from a folder that is not this user's own.
        qCWarning(lcProfileManager).noquote() << "Failed to create the profiles folder:" << refusal;
        impl().noFiles = true;
        return FutureUtils::makeReadyValueFuture(QList<ProfileIo::LoadedProfile>());
    }
    // The listing only looks at each entry, never opens one. A FIFO or a
    // device among them (System) goes to the reader, which refuses it at
    // once and says so; folders are not profiles and are left out.
    const QFileInfoList entries = impl().storageDir.entryInfoList({u"*."_qs + QLatin1StringView(extension)},
                                                                  QDir::Files | QDir::System,
                                                                  QDir::Name | QDir::IgnoreCase);
    if (entries.isEmpty()) {
        qCInfo(lcProfileManager) << "No profiles found.";
        impl().noFiles = true;
        return FutureUtils::makeReadyValueFuture(QList<ProfileIo::LoadedProfile>());
    }
    QStringList paths;
    for (const QFileInfo &entry : entries)
        paths.append(entry.absoluteFilePath());
    return impl().io()->loadProfiles(paths);
}

void ProfilesManager::finishLoading(QFuture<QList<ProfileIo::LoadedProfile>> loading)
{
    NV_ASSERT(!impl().loaded, "Already initialized.");
    try {
        if (impl().noFiles) {
            // Nothing to read: the first profile is made below.
        } else if (loading.resultCount() == 0) {
            qCWarning(lcProfileManager) << "Failed to load profiles on init, empty result received.";
        } else {
            const QList<ProfileIo::LoadedProfile> loaded = loading.result();
            qCInfo(lcProfileManager) << "Loaded" << loaded.size() << "profiles";
            for (const ProfileIo::LoadedProfile &p : keepOnePerId(loaded))
                add(p.profile, false);
        }
    } catch (const QException &e) {
        qCWarning(lcProfileManager).noquote() << "Failed to load profiles on init:" << e.what();
    }
    // Each refused file is logged by its reader; the user is told once, as
    // for a refused save, until a save of theirs lands.
    const auto io = impl().profileIo.lock();
    const bool othersRefused = io && io->othersFilesRefused() > 0;
    if (othersRefused && !std::exchange(impl().notKeptSaid, true))
        emit changesNotKept();
    if (!impl().profiles.isEmpty()) {
        restoreSettings(impl().profiles.cbegin().key());
    } else {
        const ProfilePtr first = makeNewProfile();
        add(first, true);
        save(*first);
        setDefault(first->id());
    }
    impl().loaded = true;
    emit loaded();
    // The user's own files written again in their places, as the quit
    // writes them: what the refusal said ends once they land.
    if (othersRefused) {
        [[maybe_unused]] const QFuture<std::true_type> saving = saveAll();
    }
}

QFuture<void> ProfilesManager::save(const Profile &p)
{
    return save(p, nullptr);
}

QFuture<void> ProfilesManager::save(const Profile &p, const std::function<void(bool)> &landed)
{
    const Global::ProfileId id = p.id();
    const QString name = logName(p.name());
    // The profile stays as it is in memory; the retry or its next save
    // writes it.
    const QFuture<void> saved = FutureUtils::then(writeFile(p), this, [this, id, name, landed] {
        onSaved(id, name);
        if (landed)
            landed(true);
    });
    return FutureUtils::onFailed(saved, this, [this, id, name, landed](const QException &e) {
        onSaveFailed(id, name, e);
        if (landed)
            landed(false);
    });
}

void ProfilesManager::saveMade(const Profile &p, const QString &made)
{
    const Global::ProfileId id = p.id();
    const QString name = p.name();
    (void)save(p, [this, id, name, made](bool landed) {
        // Removed meanwhile: nothing of it is left to tell.
        if (!hasProfile(id))
            return;
        if (landed)
            showToast(made, false);
        else
            showToast(notKeptText(name, impl().noRoom), true);
    });
}

QFuture<void> ProfilesManager::writeFile(const Profile &p)
{
    if (!ensureStorageDir())
        return FutureUtils::makeExceptionalFuture<void>(
                IoError(QLatin1String("Failed to create the profiles folder."), IoError::Cause::TargetNotWritable));
    return impl().io()->saveProfile(p, profileFilePath(p.id()));
}

bool ProfilesManager::allChangesKept() const
{
    return !impl().notKeptSaid;
}

void ProfilesManager::onSaved(const Global::ProfileId &id, const QString &name)
{
    if (impl().unsaved.remove(id))
        qCInfo(lcProfileManager).noquote() << "Profile" << u'"' + name + u'"' << "written: its changes are kept";
    settleIfAllSaved();
}

void ProfilesManager::settleIfAllSaved()
{
    if (!impl().unsaved.isEmpty())
        return;
    // Every profile is on disk again: a later failure is said anew.
    impl().retryTimer.stop();
    impl().retryMs = firstRetryMs;
    impl().noRoom = false;
    if (std::exchange(impl().notKeptSaid, false))
        emit changesKept();
}

void ProfilesManager::onSaveFailed(const Global::ProfileId &id, const QString &name, const QException &failure)
{
    const auto *error = dynamic_cast<const IoError *>(&failure);
    const bool tooLarge = error && error->cause() == IoError::Cause::TooLarge;
    // Once for each run of failures, as the retry goes on onto the same disk.
    const auto known = impl().unsaved.constFind(id);
    if (known == impl().unsaved.cend() || known.value() != tooLarge)
        qCWarning(lcProfileManager).noquote() << "Failed to save" << u'"' + name + u'"' << "profile:" << failure.what();
    // A profile removed meanwhile is never written again.
    if (!hasProfile(id))
        return;
    impl().unsaved.insert(id, tooLarge);
    impl().noRoom = error && error->cause() == IoError::Cause::DiskFull && error->noRoomOnDisk();
    if (!tooLarge && !impl().retryTimer.isActive())
        impl().retryTimer.start(impl().retryMs);
    if (!impl().notKeptSaid) {
        impl().notKeptSaid = true;
        emit changesNotKept();
    }
}

void ProfilesManager::retryFailedSaves()
{
    impl().retryMs = std::min(impl().retryMs * 2, lastRetryMs);
    const QList<Global::ProfileId> ids = impl().unsaved.keys();
    for (const Global::ProfileId &id : ids) {
        if (!hasProfile(id))
            impl().unsaved.remove(id);
        else if (!impl().unsaved.value(id))
            save(*profile(id));
    }
    settleIfAllSaved();
}

QFuture<std::true_type> ProfilesManager::saveAll()
{
    QList<QFuture<void>> saves;
    saves.reserve(impl().profiles.size());
    for (const ProfilePtr &p : std::as_const(impl().profiles))
        saves.append(save(*p));
    QList<QFuture<std::true_type>> ended {FutureUtils::then(FutureUtils::whenAll(saves.begin(), saves.end()), this,
                                                            [](const QList<QFuture<void>> &) { return std::true_type {}; })};
    // An import's file may be written by now: its profile is taken or the
    // file removed before the quit goes on.
    if (impl().importsUnderWay > 0)
        ended.append(impl().importsEnded.add());
    return FutureUtils::whenAllEnded(ended);
}

QString ProfilesManager::storageDirPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/profiles"_qs;
}

QString ProfilesManager::profileFileName(const Global::ProfileId &id)
{
    return u"%1.%2"_qs.arg(id.toString(QUuid::WithoutBraces), QLatin1StringView(extension));
}

QString ProfilesManager::profileFilePath(const Global::ProfileId &id) const
{
    return impl().storageDir.absoluteFilePath(profileFileName(id));
}

void ProfilesManager::scheduleSave(const Global::ProfileId &id)
{
    // A removed profile has no timer and is never written again.
    if (const auto timer = impl().saveTimers.value(id))
        timer->start();
}

void ProfilesManager::removeFile(const Global::ProfileId &id)
{
    const QString path = profileFilePath(id);
    // Queued behind a write still running for this file, so the file is
    // not written back after its deletion.
    impl().io()->removeProfileFile(path);
    qCDebug(lcProfileManager) << "Removed profile file:" << path;
}

bool ProfilesManager::ensureStorageDir(QString *refusal)
{
    // A full or read-only data folder is the user's condition: logged by
    // the caller's failure, never a reason to stop.
    // Made for the user alone, as the data folder is at a start: one removed
    // while the program runs comes back as it was.
    QString error;
    const bool made = CommonUtils::makePrivateFolders(impl().storageDir.absolutePath(), error);
    if (refusal)
        *refusal = error;
    return made;
}

QList<ProfileIo::LoadedProfile> ProfilesManager::keepOnePerId(QList<ProfileIo::LoadedProfile> loaded) const
{
    // The loads finish in any order: sorted by file name, so that the same
    // files always give the same collection.
    std::sort(loaded.begin(), loaded.end(), [](const auto &a, const auto &b) {
        return QFileInfo(a.path).fileName().compare(QFileInfo(b.path).fileName(), Qt::CaseInsensitive) < 0;
    });
    // The file named after its id wins: it is the one the next save writes.
    auto isOwnFile = [](const ProfileIo::LoadedProfile &p) {
        return QFileInfo(p.path).fileName() == profileFileName(p.profile->id());
    };
    QHash<Global::ProfileId, qsizetype> winner;
    for (qsizetype i = 0; i < loaded.size(); ++i) {
        const Global::ProfileId id = loaded[i].profile->id();
        const auto found = winner.constFind(id);
        if (found == winner.cend() || (isOwnFile(loaded[i]) && !isOwnFile(loaded[*found])))
            winner.insert(id, i);
    }
    QList<ProfileIo::LoadedProfile> kept;
    for (qsizetype i = 0; i < loaded.size(); ++i) {
        const ProfileIo::LoadedProfile &p = loaded[i];
        const qsizetype keptAt = winner.value(p.profile->id());
        if (keptAt == i) {
            kept.append(p);
            continue;
        }
        // Left on disk as it is; the warning says where to look.
        const auto fileAndName = [](const ProfileIo::LoadedProfile &profile) {
            return QStringLiteral("\"%1\" (\"%2\")").arg(QFileInfo(profile.path).fileName(), logName(profile.profile->name()));
        };
        qCWarning(lcProfileManager).noquote()
                << "Profile" << braced(p.profile->id()) << "is in both" << fileAndName(loaded[keptAt]) << "and"
                << fileAndName(p) << "- kept the first, skipped the second";
    }
    return kept;
}

Global::ProfileId ProfilesManager::create(const Global::ProfileId &sourceId, const QString &name)
{
    const ProfilePtr source = profile(sourceId);
    const ProfilePtr copy = makeProfileCopy(*source, name);
    copy->setLinkedAppPath(QUrl());
    copy->enableAllDevices();
    add(copy, false);
    saveMade(*copy, toastText(ToastMessage::Created).arg(copy->name()));
    return copy->id();
}

void ProfilesManager::createDefault()
{
    const ProfilePtr created = makeNewProfile();
    add(created, true);
    saveMade(*created, toastText(ToastMessage::Created).arg(created->name()));
}

void ProfilesManager::duplicate(const Global::ProfileId &id)
{
    const ProfilePtr source = profile(id);
    const ProfilePtr copy = makeDuplicate(*source);
    if (!copy->linkedAppPath().isEmpty())
        copy->setLinkedAppPath(QUrl());
    add(copy, true);
    saveMade(*copy, toastText(ToastMessage::Duplicated).arg(source->name()));
}

void ProfilesManager::rename(const Global::ProfileId &id, const QString &name)
{
    NV_ASSERT(!name.isEmpty(), "Failed to rename, name is empty.");
    const ProfilePtr target = profile(id);
    if (target->name() == name)
        return;
    const QString unique = uniqueName(name, id);
    if (target->name() == unique)
        return;
    target->setName(unique);
    showToast(toastText(ToastMessage::Renamed), false);
}

void ProfilesManager::resetToDefault(const Global::ProfileId &id)
{
    const ProfilePtr target = profile(id);
    target->reset(indexedName(tr("Profile"), id));
    showToast(toastText(ToastMessage::Reset).arg(target->name()), false);
}

std::optional<ProfilePtr> ProfilesManager::linkedProfile(const QUrl &appPath) const
{
    if (!appPath.isValid() || appPath.isEmpty())
        return std::nullopt;
    for (const ProfilePtr &p : std::as_const(impl().profiles)) {
        if (p->linkedAppPath() == appPath)
            return p;
    }
    return std::nullopt;
}

bool ProfilesManager::isAppLinked(const QUrl &appPath) const
{
    return linkedProfile(appPath).has_value();
}

void ProfilesManager::setLinkedApp(const Global::ProfileId &id, const QUrl &appPath)
{
    if (isAppLinked(appPath))
        return;
    profile(id)->setLinkedAppPath(appPath);
}

void ProfilesManager::exportProfile(const Global::ProfileId &id, const QUrl &filePath)
{
    NV_ASSERT(filePath.isLocalFile(), u"Invalid export path: "_qs + filePath.toString());
    const ProfilePtr source = profile(id);
    const QString name = source->name();
    const QString path = filePath.toLocalFile();
    qCInfo(lcProfileManager) << "Exporting profile" << logName(name) << "to:" << path;
    auto exported = FutureUtils::then(impl().io()->exportProfile(*source, path), this,
                                      [this] { showToast(toastText(ToastMessage::Exported), false); });
    FutureUtils::onFailed(exported, this, [this, name](const QException &e) {
        qCWarning(lcProfileManager).noquote() << "Failed to export" << u'"' + logName(name) + u'"' << "profile:" << e.what();
        showToast(exportFailureText(e), true);
    });
}

void ProfilesManager::importProfile(const QUrl &filePath)
{
    NV_ASSERT(filePath.isLocalFile(), u"Invalid import path: "_qs + filePath.toString());
    const QString path = filePath.toLocalFile();
    const QString suffix = QFileInfo(path).suffix();
    // The file's pictures join the stores only with the profile.
    const auto pictures = std::make_shared<AssetsStorage::StagedPictures>();
    QFuture<ProfilePtr> reading;
    if (suffix == QLatin1StringView(extension)) {
        const auto io = impl().io();
        qCInfo(lcProfileManager) << "Importing regular profile from:" << path;
        reading = io->importProfile(path, pictures);
    } else if (suffix == u"webtvprofile") {
        const auto webImporter = impl().webImporter.lock();
        NV_ASSERT(webImporter, "Web Profile importer is not available.");
        qCInfo(lcProfileManager) << "Importing web profile from:" << path;
        reading = webImporter->importProfile(path, pictures);
    } else {
        qCWarning(lcProfileManager) << "Invalid extension. Failed to import profile:" << path;
        showToast(toastText(ToastMessage::ImportFailed), true);
        return;
    }
    ++impl().importsUnderWay;
    const QFuture<QFuture<void>> written = FutureUtils::then(reading, this, [this, pictures](const ProfilePtr &imported) {
        // The collection takes a copy made here, on its own thread.
        const ProfilePtr copy = imported->clone(false);
        copy->setName(importedName(imported->name()));
        // Its save would not be made, and the profile were gone at the next
        // start: refused, with nothing added.
        impl().io()->checkSavable(*copy);
        // Its file first, its pictures staged meanwhile: a save refused (a
        // full disk, a folder not writable) adds nothing anywhere.
        return FutureUtils::then(writeFile(*copy), this, [this, copy, base = imported->name(), pictures] {
            takeImported(copy, base, *pictures);
        });
    });
    const QFuture<void> told = FutureUtils::onFailed(FutureUtils::unwrap(written), this, [this, pictures](const QException &e) {
        pictures->discard();
        qCWarning(lcProfileManager).noquote() << "Failed to import profile:" << e.what();
        showToast(importFailureText(e), true);
    });
    FutureUtils::then(told, this, [this](const QFuture<void> &) {
        if (--impl().importsUnderWay == 0)
            impl().importsEnded.finish();
    });
}

void ProfilesManager::takeImported(const ProfilePtr &copy, const QString &base, AssetsStorage::StagedPictures &pictures)
{
    if (!pictures.commit()) {
        // Nothing of the import stays: its file goes too.
        impl().io()->removeProfileFile(profileFilePath(copy->id()));
        throw IoError(QLatin1String("Failed to store the imported pictures."), IoError::Cause::PicturesNotStored);
    }
    // Never activated here: the user first sees what it would do.
    add(copy, false);
    // Another import may have taken its name while its file was written:
    // its save timer writes the one it gets now.
    if (NameUtils::isTaken(copy->name(), profileNames(copy->id())))
        copy->setName(importedName(base));
    const QStringList actions = copy->externalActions();
    for (const QString &action : actions)
        qCInfo(lcProfileManager) << "Imported profile" << logName(copy->name()) << "would" << action;
    showToast(toastText(ToastMessage::Imported), false);
    emit profileImported(copy->id(), actions);
}

QString ProfilesManager::importFailureText(const QException &failure)
{
    const auto *error = dynamic_cast<const IoError *>(&failure);
    switch (error ? error->cause() : IoError::Cause::Other) {
    case IoError::Cause::TooLarge:
        return tr("Unable to import profile settings: the profile is too large to be saved.");
    case IoError::Cause::FileUnreadable:
        return tr("Unable to import profile settings: the file cannot be read.");
    case IoError::Cause::FileEmpty:
        return tr("Unable to import profile settings: the file is empty.");
    case IoError::Cause::FilePicture:
        return tr("Unable to import profile settings: the file is a picture, not a profile.");
    case IoError::Cause::NotAnExport:
        return tr("Unable to import profile settings: the file is not an exported profile.");
    case IoError::Cause::NoProfileInArchive:
        return tr("Unable to import profile settings: the archive holds no profile.");
    case IoError::Cause::TooManyEntries:
        return tr("Unable to import profile settings: the archive holds too many files to be an exported profile.");
    case IoError::Cause::NotAWebExport:
        return tr("Unable to import profile settings: the file is not a profile of the web configurator.");
    case IoError::Cause::Damaged:
        return tr("Unable to import profile settings: the file is damaged or cut off.");
    case IoError::Cause::FileTooLarge:
        return tr("Unable to import profile settings: the file is too large to be a profile.");
    case IoError::Cause::PicturesNotStored:
        return tr("Unable to import profile settings: the profile's pictures cannot be stored.");
    // The imported profile's own save.
    case IoError::Cause::TargetNotWritable:
        return tr("Unable to import profile settings: the profiles folder cannot be written.");
    case IoError::Cause::DiskFull:
        return tr("Unable to import profile settings: the disk is full.");
    case IoError::Cause::FileReadOnly:
    case IoError::Cause::SourceUnreadable:
    case IoError::Cause::Other:
        break;
    }
    return toastText(ToastMessage::ImportFailed);
}

QString ProfilesManager::toastText(ToastMessage message)
{
    // In the language of the moment it is shown.
    switch (message) {
    case ToastMessage::Created:
        return tr("Profile \"%1\" was created successfully");
    case ToastMessage::Duplicated:
        return tr("Profile \"%1\" was duplicated successfully");
    case ToastMessage::Exported:
        return tr("Profile settings were exported successfully");
    case ToastMessage::ExportFailed:
        return tr("Unable to export profile settings");
    case ToastMessage::Imported:
        return tr("Profile settings were imported successfully");
    case ToastMessage::ImportFailed:
        return tr("Unable to import profile settings");
    case ToastMessage::Removed:
        return tr("Profile was removed successfully");
    case ToastMessage::Renamed:
        return tr("Profile was renamed successfully");
    case ToastMessage::Reset:
        return tr("Profile \"%1\" was reset to default successfully");
    }
    NV_ASSERT(false, "Unhandled toast message.");
    return {};
}

QString ProfilesManager::notKeptText(const QString &name, bool noRoom)
{
    // Written by the retry once there is room.
    if (noRoom)
        return tr("Profile \"%1\" cannot be written yet: the disk is full. It is written once there is room on the "
                  "disk.")
            .arg(name);
    return tr("Profile \"%1\" cannot be written to its file, so it will not be kept after Tavrin quits.").arg(name);
}

bool ProfilesManager::changesWaitForRoom() const
{
    return impl().noRoom;
}

QString ProfilesManager::exportFailureText(const QException &failure)
{
    const auto *error = dynamic_cast<const IoError *>(&failure);
    switch (error ? error->cause() : IoError::Cause::Other) {
    case IoError::Cause::TargetNotWritable:
        return tr("Unable to export profile settings: the file cannot be written there. Please choose a folder you can "
                  "write to.");
    case IoError::Cause::FileReadOnly:
        return tr("Unable to export profile settings: the file is read-only. Please choose another file.");
    case IoError::Cause::DiskFull:
        return tr("Unable to export profile settings: the disk is full.");
    case IoError::Cause::SourceUnreadable:
        return tr("Unable to export profile settings: a picture of the profile cannot be read.");
    default:
        break;
    }
    return toastText(ToastMessage::ExportFailed);
}

void ProfilesManager::showToast(const QString &text, bool isError)
{
    const auto manager = impl().toastsManager.lock();
    NV_ASSERT(manager, "Toast notifications manager is not available.");
    ToastNotifications::ToastBuilder builder;
    if (isError)
        builder.mediumExpiration().error();
    else
        builder.shortExpiration().success();
    manager->addToast(builder.build(text));
}

ProfilePtr ProfilesManager::makeNewProfile() const
{
    const auto fp = impl().factoriesProvider.lock();
    NV_ASSERT(fp, "Factories provider is not available.");
    auto created = std::make_shared<Profile>(fp);
    created->setName(indexedName(tr("Profile"), Global::ProfileId()));
    return created;
}

ProfilePtr ProfilesManager::makeProfileCopy(const Profile &source, const QString &name) const
{
    NV_ASSERT(!name.isEmpty(), "Failed to create, name is empty.");
    ProfilePtr copy = source.clone(false);
    copy->setName(indexedName(name, Global::ProfileId()));
    return copy;
}

ProfilePtr ProfilesManager::makeDuplicate(const Profile &source) const
{
    ProfilePtr copy = source.clone(false);
    copy->setName(copyName(source.name()));
    return copy;
}

QStringList ProfilesManager::profileNames(const Global::ProfileId &except) const
{
    QStringList names;
    for (auto it = impl().profiles.cbegin(); it != impl().profiles.cend(); ++it) {
        if (except.isNull() || it.key() != except)
            names.append(it.value()->name());
    }
    return names;
}

QString ProfilesManager::indexedName(const QString &base, const Global::ProfileId &except) const
{
    return NameUtils::makeUniqueName(base, profileNames(except), maxNameLength, NameUtils::Flag::ForceIndexing);
}

QString ProfilesManager::copyName(const QString &base) const
{
    return NameUtils::makeCopyName(base, profileNames({}), maxNameLength, NameUtils::Flag::UseRoundBrackets);
}

QString ProfilesManager::importedName(const QString &base) const
{
    // A name that shows nothing gets a new profile's, as a typed one would
    // be refused: " (imported)" would show no more of it.
    if (NameUtils::showsNothing(base))
        return indexedName(tr("Profile"), {});
    return NameUtils::makeImportedName(base, profileNames({}), maxNameLength, NameUtils::Flag::UseRoundBrackets);
}

QString ProfilesManager::uniqueName(const QString &name, const Global::ProfileId &except) const
{
    return NameUtils::makeUniqueName(name, profileNames(except), maxNameLength, NameUtils::Flag::UseRoundBrackets);
}

} // namespace Profiles
