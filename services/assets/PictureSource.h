#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

class QFile;
class QImageReader;

namespace AssetsStorage {

// Where a profile's picture may be read from: a folder of built-in pictures
// and the folders of a user asset store.
struct PictureFolders
{
    QString builtInDir; // a resource path, ":/..."
    QStringList storageDirs;

    [[nodiscard]] static PictureFolders mediaDockStore();
    // The built-in key pictures of both kinds and the numpad store.
    [[nodiscard]] static PictureFolders numpadStore();
};

struct StoredPicture
{
    enum class Outcome {
        Read,
        // A file of the store that is gone: no news, the picture is empty.
        Missing,
        // Neither a built-in picture nor a file inside the store.
        Refused,
        // Its header announces more pixel bytes than allowed.
        TooLarge,
        // Allowed, but it does not exist as a resource or does not decode.
        Unreadable,
    };

    Outcome outcome = Outcome::Refused;
    QImage image;
    // The size the header announces, for TooLarge.
    QSize size;
};

// The picture a profile names, read only when it is a built-in "qrc" picture
// under folders.builtInDir or a file inside one of folders.storageDirs, and
// decoded within `maxPixelBytes`. A file's path is tested as written before
// the file system is asked anything (no share or device outside the store is
// touched), then again with links followed. Logs nothing: the callers say
// what the picture was for.
// Whether readStoredPicture would read the source at all (its path test
// alone, nothing decoded): for those that hand a profile's picture on.
[[nodiscard]] bool admitsPicture(const QUrl &source, const PictureFolders &folders);

[[nodiscard]] StoredPicture readStoredPicture(const QUrl &source, const PictureFolders &folders,
                                              qint64 maxPixelBytes);

// The allocation limit of every image decoder of the process, in MiB: the
// largest picture any reader takes (ImageAssetsStorage::kMaxFilePixelBytes).
// Qt keeps one limit for all threads, so it is set once, at start; a reader
// with a lower cap checks the size its header announces instead.
inline constexpr int kImageAllocationLimitMiB = 256;

// The most bytes the file of a picture may hold for a reader bounded to
// `maxPixelBytes` of pixels (four bytes a pixel): uncompressed, with 16 bits
// a channel, it holds twice those bytes, beside its headers.
[[nodiscard]] constexpr qint64 pictureFileBound(qint64 maxPixelBytes)
{
    return 2 * maxPixelBytes + 1024 * 1024;
}

// Opens the picture at `path` for reading, a resource (":/...") or a file of
// the user's folders: only a regular file of at most `maxBytes`, opened
// without blocking, so that a FIFO or a device at its place, or a sparse
// file, is refused at once. False with `error` saying why otherwise.
bool openPictureFile(const QString &path, qint64 maxBytes, QFile &file, QString &error);
// The same for a file of a store's folder, which the program keeps: read
// through the folder as judged, and only the user's own (RegularFile.h).
bool openStoredPictureFile(const QString &path, qint64 maxBytes, QFile &file, QString &error);

// The size the picture's header announces, invalid where it tells none: a
// GIF's first frame's, read no further than the frame's start.
[[nodiscard]] QSize announcedSize(QImageReader &reader);

// Decodes one picture unless its header announces more than `limit` bytes of
// pixels, or it decodes to more (a header that tells no size); `tooLarge`
// tells which size was refused.
[[nodiscard]] QImage readLimited(QImageReader &reader, qint64 limit, QSize *tooLarge = nullptr);

// readLimited, only for a whole picture of a format whose cut is told: null
// for a JPEG, PNG, BMP or GIF whose data ends before its picture (a GIF's
// first frame) does, which their decoders would fill in grey or black, and
// for every format but those, WebP and TIFF (whose libraries refuse a cut
// picture themselves). A BMP that lacks only its last row's padding is whole.
// `refusal` tells why a picture that may decode was not taken, for the log.
[[nodiscard]] QImage readWhole(QImageReader &reader, qint64 limit, QSize *tooLarge = nullptr,
                               QString *refusal = nullptr);

// readWhole, the picture turned upright as its orientation says
// (readOrientation): the limit holds for the pixels either way.
[[nodiscard]] QImage readUpright(QImageReader &reader, qint64 limit, QSize *tooLarge = nullptr);

} // namespace AssetsStorage
