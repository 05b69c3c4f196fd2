#pragma once

#include "profiles/core/Profile.h"

#include <QByteArray>
#include <QException>
#include <QFuture>
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace AssetsStorage {
class IAssetsStorage;
class StagedPictures;
} // namespace AssetsStorage

namespace Profiles {

// A failure of profile file or archive work; carries a literal message and,
// where a user can do something about it, its cause.
class IoError : public QException
{
public:
    enum class Cause {
        Other,
        TargetNotWritable, // the file or its folder cannot be written
        FileReadOnly,      // the file its user made read-only, in a folder that takes files
        DiskFull,          // the disk has less room than the file may need
        SourceUnreadable,  // a picture to be packed cannot be read
        TooLarge,          // the file would be larger than a start reads
        // Why an import refused the file it was given:
        FileUnreadable,     // no regular file, or one that cannot be opened
        FileEmpty,          // it holds nothing
        FilePicture,        // it is a picture
        NotAnExport,        // it is no archive an export writes
        NoProfileInArchive, // an archive without a profile in it
        TooManyEntries,     // an archive of more entries than an export writes
        NotAWebExport,      // it is no profile of the web configurator
        Damaged,            // a profile file cut off or broken
        FileTooLarge,       // larger than any profile file is
        PicturesNotStored,  // its pictures cannot be stored
    };

    // `detail`, where given, says why after the message, as "<message>: <detail>".
    explicit IoError(QLatin1String message, Cause cause = Cause::Other, const QString &detail = {});
    // A failure another reader told in words of its own.
    IoError(Cause cause, const QString &text);
    ~IoError() override;

    const char *what() const noexcept override;
    void raise() const override;
    IoError *clone() const override;

    [[nodiscard]] Cause cause() const;
    // DiskFull for want of room on the disk or in the quota, which comes
    // back (not a file size limit).
    [[nodiscard]] bool noRoomOnDisk() const;
    void setNoRoomOnDisk(bool noRoom);

private:
    QByteArray m_text;
    Cause m_cause = Cause::Other;
    bool m_noRoom = false;
};

// Turns profiles into documents and back, on the global thread pool.
class ProfileIo : public QObject
{
    Q_OBJECT

public:
    ProfileIo(const ProfilePropertyFactoriesProviderPtr &provider,
              const std::shared_ptr<AssetsStorage::IAssetsStorage> &mediaDockAssets,
              const std::shared_ptr<AssetsStorage::IAssetsStorage> &numpadAssets,
              QObject *parent = nullptr);

    struct LoadedProfile
    {
        ProfilePtr profile;
        // The file it was read from.
        QString path;
    };

    // Waits for every task it started: they use this object on pool threads.
    ~ProfileIo() override;

    // Profiles that could be read, handed over to this object's thread, with
    // the file of each.
    [[nodiscard]] QFuture<QList<LoadedProfile>> loadProfiles(const QStringList &paths) const;
    // Writes a snapshot taken now. Writes of one path run one at a time, in
    // call order, so the newest snapshot lands last.
    [[nodiscard]] QFuture<void> saveProfile(const Profile &profile, const QString &path) const;
    // Writes the profile with the images it uses as one archive.
    [[nodiscard]] QFuture<void> exportProfile(const Profile &profile, const QString &path) const;
    // A new profile from an archive, its images staged in `pictures` for the
    // asset stores; a failed import leaves nothing staged there.
    [[nodiscard]] QFuture<ProfilePtr> importProfile(const QString &path,
                                                    const std::shared_ptr<AssetsStorage::StagedPictures> &pictures) const;
    // Deletes the file once the writes queued for it are done; another
    // user's file at its place is left.
    QFuture<void> removeProfileFile(const QString &path) const;
    // How many files the loads refused as another user's (or reached
    // through a link to one): put where the user's profiles lie while the
    // folder stood open to them.
    [[nodiscard]] int othersFilesRefused() const;
    // Deletes what saves into `folder` left when the process was killed
    // during their replace, and nothing a user named; call before anything
    // is written there.
    void removeWriteLeftovers(const QString &folder) const;

    // The most a profile file may hold to be read or written (see ProfileIo.cpp).
    static constexpr qint64 kMaxProfileFileBytes = 16ll * 1024 * 1024;

    [[nodiscard]] ProfilePtr createProfile() const;
    bool loadProfileFromFile(Profile &profile, const QString &path) const;
    bool loadProfileFromBuffer(Profile &profile, const QByteArray &document) const;
    // Replaces the file whole, its bytes synced, or leaves it as it was and
    // throws IoError saying why; a document larger than a start reads
    // (kMaxProfileFileBytes) is not written.
    void saveProfileToFile(const Profile &profile, const QString &path) const;
    // Throws IoError (Cause::TooLarge) where the profile's own save would not
    // be made, its document past kMaxProfileFileBytes.
    void checkSavable(const Profile &profile) const;
    [[nodiscard]] QByteArray saveProfileToBuffer(const Profile &profile) const;

private:
    std::function<std::shared_ptr<AssetsStorage::IAssetsStorage>(const QString &)> storageLookup() const;

    struct Impl;
    Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ProfileIoPtr = std::shared_ptr<ProfileIo>;

// What a file given for import that its reader refused is, by its first bytes.
enum class RefusedFileKind { Empty, Picture, Zip, Other };
[[nodiscard]] RefusedFileKind refusedFileKind(const QByteArray &head);
// How much of the file refusedFileKind needs.
inline constexpr qint64 kRefusedFileHeadBytes = 4096;

} // namespace Profiles
