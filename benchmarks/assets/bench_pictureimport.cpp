// A camera's photo of 24 megapixels (6000 x 4000, a JPEG of camera quality)
// picked for the media dock's pictures, as the user adds it: the same pixels
// untagged and with the Exif orientation 6 of a camera held upright (stored
// a quarter round), each added to a store of its own. Reported per import:
// the most memory it held above the process before it (RssAnon, sampled
// every millisecond, and VmHWM), the bytes the process read, and the time.
// The summary sets the turned photo's figures beside the untagged one's,
// medians of rounds run one after the other under the same load.
//
//     build/benchmarks/assets/bench_pictureimport [--rounds=N]

#include "benchmarks/common/BenchSupport.h"
#include "benchmarks/common/MemoryPeak.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "tests/common/BytesRead.h"
#include "tests/common/TestPictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

// A photo's kind of content: gradients and grain, which a JPEG keeps.
QImage photo()
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator grain(24);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(grain.bounded(24));
            line[x] = qRgb((x / 24 + noise) % 256, (y / 16 + noise) % 256, ((x + y) / 40 + noise) % 256);
        }
    }
    return image;
}

QByteArray photoFile(int orientation)
{
    static const QImage stored = photo();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    writer.write(stored);
    jpeg.insert(2, TestPictures::exifOrientationSegment(orientation));
    return jpeg;
}

struct Import
{
    double anonMiB = 0;
    double residentMiB = 0;
    double readMiB = 0;
    double seconds = 0;
};

QMap<QString, QList<Import>> &imports()
{
    static QMap<QString, QList<Import>> all;
    return all;
}

void pickedPhoto(benchmark::State &state, const QString &kind, int orientation)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.jpg"));
    {
        QFile out(file);
        const QByteArray bytes = photoFile(orientation);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            state.SkipWithError("the photo was not written");
            return;
        }
    }
    for (auto _ : state) {
        const QTemporaryDir storeFolder;
        AssetsStorage::MediaDockAssetsStorage store(storeFolder.filePath(QStringLiteral("store")), nullptr);
        if (!BenchSupport::waitForEvents([&store] { return store.isReady(); })) {
            state.SkipWithError("the store did not become ready");
            return;
        }
        bool added = false;
        QObject::connect(&store, &AssetsStorage::IAssetsStorage::assetAdded, &store, [&added] { added = true; });
        Import import;
        const qint64 readBefore = TestSupport::bytesRead();
        QElapsedTimer took;
        took.start();
        {
            BenchSupport::MemoryPeak peak;
            store.addAsset(QUrl::fromLocalFile(file));
            if (!BenchSupport::waitForEvents([&added] { return added; })) {
                state.SkipWithError("the photo was not added");
                return;
            }
            peak.stop();
            import.anonMiB = peak.anonRiseMiB();
            import.residentMiB = peak.residentRiseMiB();
        }
        import.seconds = double(took.nsecsElapsed()) / 1e9;
        import.readMiB = double(TestSupport::bytesRead() - readBefore) / (1024 * 1024);
        state.SetIterationTime(import.seconds);
        state.counters["peak_anon_MiB"] = import.anonMiB;
        state.counters["peak_rss_MiB"] = import.residentMiB;
        state.counters["read_MiB"] = import.readMiB;
        imports()[kind].append(import);
    }
    state.counters["file_MiB"] = double(QFileInfo(file).size()) / (1024 * 1024);
}

void printSummary()
{
    const QList<Import> untagged = imports().value(QStringLiteral("untagged"));
    const QList<Import> turned = imports().value(QStringLiteral("turned"));
    if (untagged.isEmpty() || turned.isEmpty())
        return;
    std::printf("\nA 24-megapixel photo picked, turned (Exif 6) beside untagged, medians of %lld imports each:\n",
                static_cast<long long>(std::min(untagged.size(), turned.size())));
    const auto line = [&](const char *what, double Import::*field, const char *unit) {
        BenchSupport::printBeside(what, BenchSupport::medianOf(turned, field), BenchSupport::medianOf(untagged, field),
                                  unit);
    };
    line("peak RssAnon above start", &Import::anonMiB, "MiB");
    line("peak VmHWM above start", &Import::residentMiB, "MiB");
    line("read", &Import::readMiB, "MiB");
    line("time", &Import::seconds, "s");
}

} // namespace

int main(int argc, char **argv)
{
    // Rounds of the two, one after the other: both meet the same load.
    const int rounds = BenchSupport::takeRounds(argc, argv, 5);
    QCoreApplication app(argc, argv);
    for (int round = 1; round <= rounds; ++round) {
        for (const auto &[kind, orientation] : {std::pair{QStringLiteral("untagged"), 1}, {QStringLiteral("turned"), 6}}) {
            const std::string name = QStringLiteral("BM_PickedPhoto/%1/%2").arg(kind).arg(round).toStdString();
            benchmark::RegisterBenchmark(name.c_str(), [kind = kind, orientation = orientation](benchmark::State &state) {
                pickedPhoto(state, kind, orientation);
            })->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    return BenchSupport::runRegistered(argc, argv, printSummary);
}
