// An animated GIF of 12 frames (1420 x 1420 of noise each, 31 MiB) picked
// for the media dock's pictures, beside a bare QImageReader::read of its
// first frame from the same file: the pick's decode alone (as a picked file
// is read), and the whole pick as the user adds it (decoded, encoded and
// stored). Reported per run: the bytes the process read, the most memory it
// held above the process before it (RssAnon, sampled every millisecond), and
// the time. The summary sets each beside the bare read's figures, medians of
// rounds run one after the other under the same load.
//
//     build/benchmarks/assets/bench_gifpick [--rounds=N]

#include "benchmarks/common/BenchSupport.h"
#include "benchmarks/common/MemoryPeak.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/PictureSource.h"
#include "tests/common/BytesRead.h"
#include "tests/common/TestGif.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <malloc.h>

namespace {

constexpr int kFrames = 12;
constexpr int kSide = 1420;

struct Run
{
    double readMiB = 0;
    double anonMiB = 0;
    double seconds = 0;
};

QMap<QString, QList<Run>> &runs()
{
    static QMap<QString, QList<Run>> all;
    return all;
}

// Written once, for every round.
const QString &animationFile()
{
    static QTemporaryDir folder;
    static const QString file = [] {
        QRandomGenerator noise(31);
        QList<QImage> frames;
        for (int i = 0; i < kFrames; ++i) {
            QImage frame(kSide, kSide, QImage::Format_RGB32);
            for (int y = 0; y < kSide; ++y) {
                auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
                for (int x = 0; x < kSide; ++x)
                    line[x] = noise.generate() | 0xff000000u;
            }
            frames.append(frame);
        }
        const QByteArray bytes = TestPictures::gifOf(frames);
        const QString path = folder.filePath(QStringLiteral("animation.gif"));
        QFile out(path);
        if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        return path;
    }();
    return file;
}

// `work` measured as one run of `kind`; false where it failed.
void measure(benchmark::State &state, const QString &kind, const std::function<bool()> &work)
{
    Run run;
    const qint64 readBefore = TestSupport::bytesRead();
    QElapsedTimer took;
    took.start();
    BenchSupport::MemoryPeak peak;
    const bool done = work();
    peak.stop();
    run.seconds = double(took.nsecsElapsed()) / 1e9;
    run.readMiB = double(TestSupport::bytesRead() - readBefore) / (1024 * 1024);
    run.anonMiB = peak.anonRiseMiB();
    if (!done) {
        state.SkipWithError("the animation was not read");
        return;
    }
    state.SetIterationTime(run.seconds);
    state.counters["read_MiB"] = run.readMiB;
    state.counters["peak_anon_MiB"] = run.anonMiB;
    runs()[kind].append(run);
}

void bareRead(benchmark::State &state)
{
    for (auto _ : state) {
        measure(state, QStringLiteral("bare"), [] {
            QFile file(animationFile());
            QImageReader reader(&file);
            return file.open(QIODevice::ReadOnly) && !reader.read().isNull();
        });
    }
}

void pickDecode(benchmark::State &state)
{
    for (auto _ : state) {
        measure(state, QStringLiteral("decode"), [] {
            const qint64 limit = AssetsStorage::ImageAssetsStorage::kMaxFilePixelBytes;
            QFile file;
            QString error;
            if (!AssetsStorage::openPictureFile(animationFile(), AssetsStorage::pictureFileBound(limit), file, error))
                return false;
            QImageReader reader(&file);
            reader.setDecideFormatFromContent(true);
            return !AssetsStorage::readUpright(reader, limit).isNull();
        });
    }
}

void picked(benchmark::State &state)
{
    for (auto _ : state) {
        const QTemporaryDir storeFolder;
        AssetsStorage::MediaDockAssetsStorage store(storeFolder.filePath(QStringLiteral("store")), nullptr);
        if (!BenchSupport::waitForEvents([&store] { return store.isReady(); })) {
            state.SkipWithError("the store did not become ready");
            return;
        }
        bool added = false;
        QObject::connect(&store, &AssetsStorage::IAssetsStorage::assetAdded, &store, [&added] { added = true; });
        measure(state, QStringLiteral("picked"), [&] {
            store.addAsset(QUrl::fromLocalFile(animationFile()));
            return BenchSupport::waitForEvents([&added] { return added; });
        });
    }
}

void printSummary()
{
    const QList<Run> bare = runs().value(QStringLiteral("bare"));
    if (bare.isEmpty())
        return;
    std::printf("\nAn animated GIF of %d frames (%.1f MiB) picked, beside a bare read of its first frame, medians of "
                "%lld rounds:\n",
                kFrames, double(QFileInfo(animationFile()).size()) / (1024 * 1024), static_cast<long long>(bare.size()));
    for (const auto &[kind, what] : {std::pair{QStringLiteral("decode"), "the pick's decode"},
                                     {QStringLiteral("picked"), "the whole pick"}}) {
        const QList<Run> measured = runs().value(kind);
        if (measured.isEmpty())
            continue;
        std::printf("  %s:\n", what);
        const auto line = [&](const char *name, double Run::*field, const char *unit) {
            BenchSupport::printBeside(name, BenchSupport::medianOf(measured, field), BenchSupport::medianOf(bare, field),
                                      unit, 4);
        };
        line("read", &Run::readMiB, "MiB");
        line("peak RssAnon above start", &Run::anonMiB, "MiB");
        line("time", &Run::seconds, "s");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Rounds of the three, one after the other: all meet the same load.
    const int rounds = BenchSupport::takeRounds(argc, argv, 5);
    // A fixed threshold: a frame's pixels are mapped and given back each
    // run, not kept in the heap for the next, whose peak would not show.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    QCoreApplication app(argc, argv);
    // As the program does at start.
    QImageReader::setAllocationLimit(AssetsStorage::kImageAllocationLimitMiB);
    if (animationFile().isEmpty()) {
        std::fprintf(stderr, "The animation was not written.\n");
        return 1;
    }
    for (int round = 1; round <= rounds; ++round) {
        for (const auto &[kind, run] : {std::pair{"bare", &bareRead}, {"decode", &pickDecode}, {"picked", &picked}}) {
            const std::string name = QStringLiteral("BM_AnimatedGif/%1/%2").arg(QLatin1String(kind)).arg(round).toStdString();
            benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    return BenchSupport::runRegistered(argc, argv, printSummary);
}
