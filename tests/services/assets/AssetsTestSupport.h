#pragma once

// Pictures, folders and waits for the asset store tests.

#include "common/TestWait.h"

#include "services/assets/IAssetsStorage.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

namespace AssetsTest {

// A picture whose content differs for every seed: a gradient and a band whose
// place depends on the seed, so that fitting keeps the difference.
inline QImage picture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
    QPainter p(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv((seed * 47 + 120) % 360, 255, 255));
    gradient.setColorAt(1, Qt::black);
    p.fillRect(QRect(size.width() / 4, 0, size.width() / 2, size.height()), gradient);
    p.fillRect(QRect(0, (seed * 13) % qMax(1, size.height() - 4), size.width(), 4), Qt::white);
    return image;
}

// Saves `image` as `name` in `dir`; its file URL.
inline QUrl save(const QDir &dir, const QString &name, const QImage &image, const char *format = "png")
{
    const QString path = dir.absoluteFilePath(name);
    if (!image.save(path, format))
        qFatal("cannot save test picture %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

inline QUrl writeBytes(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.absoluteFilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

// A PNG whose header announces `side` x `side` pixels and that holds almost
// no pixel data.
inline QByteArray pngHeaderOnly(quint32 side)
{
    auto crc32 = [](const QByteArray &data) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : data) {
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    auto be32 = [](quint32 v) {
        QByteArray out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = char(v >> (24 - 8 * i));
        return out;
    };
    const QByteArray ihdr = QByteArray("IHDR") + be32(side) + be32(side) + QByteArray::fromHex("0802000000");
    const QByteArray idat = QByteArray("IDAT") + QByteArray::fromHex("789c030000000001");
    return QByteArray::fromHex("89504e470d0a1a0a") + be32(13) + ihdr + be32(crc32(ihdr)) + be32(8) + idat
            + be32(crc32(idat));
}

inline QByteArray readBytes(const QUrl &url)
{
    QFile file(url.toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh temporary root per test: a store folder that does not exist yet
// (its parents neither) and a folder of pictures to pick from.
struct Folders
{
    Folders()
        : store(root.filePath(QStringLiteral("data/assets/store")))
        , sources(root.filePath(QStringLiteral("sources")))
    {
        QDir().mkpath(sources.path());
    }

    QTemporaryDir root;
    QDir store;
    QDir sources;
};

// How long a store's task is waited for: a bound for a failure alone, which
// decoding and encoding stay far within even on a loaded machine.
inline constexpr int taskWaitMs = 60000;

inline bool waitReady(AssetsStorage::IAssetsStorage &store)
{
    return TestSupport::waitUntil([&store] { return store.isReady(); }, taskWaitMs);
}

// The barrier of the "nothing else came" checks: every task of the stores
// (on Qt's global pool) has ended and what it handed to this thread has
// arrived, a few rounds over for a task that starts another.
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

// The file names in `dir`, sorted.
inline QStringList files(const QDir &dir)
{
    return dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace AssetsTest
