// Feeds arbitrary bytes to the picture imports of the media-dock and numpad
// stores, as imported bytes and as a picked file. Whatever the input, a store
// gives its picture at its asset size and its preview at the preview size, or
// none; a crash, a sanitizer finding or a failed assertion is a finding. Each
// way to the same bytes agrees on whether they are a picture.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/PictureSource.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdlib>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

using namespace AssetsStorage;
using Fuzz::check;

struct Stores
{
    QTemporaryDir folder;
    std::unique_ptr<MediaDockAssetsStorage> mediaDock;
    std::unique_ptr<NumpadAssetsStorage> numpad;
    QString pickedFile;
};

// Once per process, also where no fuzzer calls LLVMFuzzerInitialize (the
// corpus replay), with the decoders' limit the program sets at start.
Stores &stores()
{
    static Stores *made = [] {
        FuzzSupport::installQuietHandler();
        static int argc = 1;
        static char name[] = "fuzz_pictureimports";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        QImageReader::setAllocationLimit(kImageAllocationLimitMiB);
        auto *s = new Stores;
        s->mediaDock = std::make_unique<MediaDockAssetsStorage>(s->folder.filePath(QStringLiteral("media_dock")), nullptr);
        s->numpad = std::make_unique<NumpadAssetsStorage>(s->folder.filePath(QStringLiteral("numpad")), nullptr);
        s->pickedFile = s->folder.filePath(QStringLiteral("picked"));
        // The stores live to the process's end: their folder goes with it.
        static Stores *const kept = s;
        std::atexit([] { kept->folder.remove(); });
        return s;
    }();
    return *made;
}

// An asset is the whole picture: it covers the store's size (but where the
// longest side's bound cuts it) and stays within that bound.
template<typename Store>
bool coversAssetSize(const QImage &asset)
{
    const QSize size = asset.size();
    const int longest = std::max(size.width(), size.height());
    return longest <= AssetsStorage::kMaxStoredSide
           && (longest == AssetsStorage::kMaxStoredSide
               || (size.width() >= Store::kAssetSize.width() && size.height() >= Store::kAssetSize.height()));
}

template<typename Store>
void importInto(const Store &store, const QByteArray &bytes, const QUrl &picked)
{
    const QImage asset = store.assetImage(bytes);
    const QImage preview = store.previewImage(bytes);
    check(asset.isNull() || coversAssetSize<Store>(asset));
    check(preview.isNull() || preview.size() == Store::kPreviewSize);
    check(asset.isNull() == preview.isNull());
    check(store.dataHash(bytes).isEmpty() == asset.isNull());
    if (!asset.isNull())
        (void)store.builtInAssetUrl(asset);

    const QImage file = store.assetImage(picked);
    const QImage filePreview = store.previewImage(picked);
    check(file.isNull() || coversAssetSize<Store>(file));
    check(filePreview.isNull() || filePreview.size() == Store::kPreviewSize);
    check(file.isNull() == filePreview.isNull());
    // Imported bytes are the stored format: a picture there is one as a file too.
    check(asset.isNull() || !file.isNull());
    check(store.assetHash(picked).isEmpty() == file.isNull());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Stores &s = stores();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(s.pickedFile);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    }
    const QUrl picked = QUrl::fromLocalFile(s.pickedFile);
    importInto(*s.mediaDock, bytes, picked);
    importInto(*s.numpad, bytes, picked);
    return 0;
}
