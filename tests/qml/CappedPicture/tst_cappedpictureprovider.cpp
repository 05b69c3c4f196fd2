#include "qml/CappedPictureProvider.h"
#include "common/AnotherUser.h"
#include "common/TestPictures.h"
#include "qml/QmlEngineSetup.h"
#include "services/assets/KeptFolders.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Armed, the next open of `swapPath` in this process first renames
// `swapReplacement` into its place: a file replaced between the provider's
// look at a picture and its open, as a copy landing or another program's
// save replaces it.
std::atomic<bool> swapArmed {false};
QByteArray swapPath;
QByteArray swapReplacement;

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

// The process's open, and open64 as the same: whichever name the readers are
// built to call.
extern "C" int tavrinTestOpen(const char *path, int flags, ...) __asm__("open");
extern "C" int tavrinTestOpen(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    using Open = int (*)(const char *, int, ...);
    static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    if (swapArmed.load() && path && swapPath == path && swapArmed.exchange(false))
        ::rename(swapReplacement.constData(), path);
    return real(path, flags, mode);
}
extern "C" int tavrinTestOpen64(const char *path, int flags, ...) __asm__("open64") __attribute__((alias("open")));

namespace {

void appendChunk(QByteArray &png, const QByteArray &type, const QByteArray &data)
{
    char word[4];
    qToBigEndian<quint32>(data.size(), word);
    png.append(word, 4);
    const QByteArray body = type + data;
    png.append(body);
    qToBigEndian<quint32>(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), body.size()), word);
    png.append(word, 4);
}

// A PNG whose header announces `width` × `height`, followed by a few bytes
// of picture data only: a decoder that trusted the header would allocate
// the whole picture.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    char header[13] = {};
    qToBigEndian(width, header);
    qToBigEndian(height, header + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", QByteArray(header, sizeof header));
    appendChunk(png, "IDAT", QByteArray(8, '\0'));
    return png;
}

QString idOf(const QUrl &url)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(url.toString()));
}

bool savePicture(const QString &path, const QColor &colour, const QSize &size = QSize(64, 64))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "webp", 100);
}

bool isRed(const QImage &image)
{
    const QColor middle = image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    return middle.red() > 200 && middle.green() < 60 && middle.blue() < 60;
}

} // namespace

class TestCappedPictureProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path("picture.png"), "png"));
        QVERIFY(picture.save(path("picture.webp"), "webp"));
        QVERIFY(picture.save(path("with space %.png"), "png"));
        QImage thin(4000, 10, QImage::Format_RGB32);
        thin.fill(Qt::red);
        QVERIFY(thin.save(path("thin.png"), "png"));
        const QImage upright = TestPictures::quadrants(QSize(600, 1200), Qt::red, Qt::green, Qt::blue, Qt::yellow);
        for (const int orientation : {1, 3, 6, 8}) {
            writeFile(QStringLiteral("turned%1.jpg").arg(orientation), TestPictures::orientedJpeg(upright, orientation));
            writeFile(QStringLiteral("turned%1.png").arg(orientation), TestPictures::orientedPng(upright, orientation));
        }
        writeFile("huge.png", pngHeaderOnly(20000, 20000));
        writeFile("large.png", pngHeaderOnly(5000, 5000));
        writeFile("wide.png", pngHeaderOnly(4097, 16));
        QFile whole(path("picture.png"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        writeFile("truncated.png", bytes.left(bytes.size() / 2));
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo.png")).constData(), 0600), 0);
        QVERIFY(QDir().mkdir(path("folder.png")));
    }

    // Decoded to cover the requested size with the picture's aspect; a
    // camera's picture, its pixels stored turned with an Exif orientation,
    // upright: covered by its upright shape, red at its top left and yellow
    // at its bottom right. Lossy formats come within `tolerance`.
    void decodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<QColor>("bottomRight");
        QTest::addColumn<int>("tolerance");
        const QColor red(Qt::red);
        const QColor yellow(Qt::yellow);
        QTest::newRow("png, cover") << "picture.png" << QSize(100, 100) << QSize(150, 100) << red << 0;
        QTest::newRow("webp, cover") << "picture.webp" << QSize(100, 100) << QSize(150, 100) << red << 4;
        QTest::newRow("png, width only") << "picture.png" << QSize(60, 0) << QSize(60, 40) << red << 0;
        QTest::newRow("png, as stored") << "picture.png" << QSize() << QSize(300, 200) << red << 0;
        QTest::newRow("webp, media dock") << "picture.webp" << QSize(324, 243) << QSize(364, 243) << red << 4;
        // Covering 324 x 324 would take 129600 x 324: kept within 4096 a side.
        QTest::newRow("png, long and thin") << "thin.png" << QSize(324, 324) << QSize(4096, 10) << red << 0;
        QTest::newRow("a quarter turn (6), media dock") << "turned6.jpg" << QSize(324, 243) << QSize(324, 648) << yellow << 40;
        QTest::newRow("a quarter turn (6), as stored") << "turned6.jpg" << QSize() << QSize(600, 1200) << yellow << 40;
        QTest::newRow("the other way (8), width only") << "turned8.jpg" << QSize(60, 0) << QSize(60, 120) << yellow << 40;
        QTest::newRow("upside down (3), numpad") << "turned3.jpg" << QSize(324, 324) << QSize(324, 648) << yellow << 40;
        QTest::newRow("none (1), numpad") << "turned1.jpg" << QSize(324, 324) << QSize(324, 648) << yellow << 40;
        QTest::newRow("png, a quarter turn (6), media dock") << "turned6.png" << QSize(324, 243) << QSize(324, 648) << yellow << 0;
        QTest::newRow("png, the other way (8), width only") << "turned8.png" << QSize(60, 0) << QSize(60, 120) << yellow << 0;
        QTest::newRow("png, upside down (3), as stored") << "turned3.png" << QSize() << QSize(600, 1200) << yellow << 0;
    }

    void decodes()
    {
        QFETCH(QString, file);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QFETCH(QColor, bottomRight);
        QFETCH(int, tolerance);
        Tavrin::Qml::CappedPictureProvider provider;
        QSize size;
        const QImage image = provider.requestImage(idOf(QUrl::fromLocalFile(path(file))), &size, requested);
        QCOMPARE(image.size(), expected);
        QCOMPARE(size, expected);
        const auto near = [&](const QPoint &at, const QColor &colour) {
            const QColor shown = image.pixelColor(at);
            return std::abs(shown.red() - colour.red()) <= tolerance
                   && std::abs(shown.green() - colour.green()) <= tolerance
                   && std::abs(shown.blue() - colour.blue()) <= tolerance;
        };
        const QPoint topLeftAt(image.width() / 4, image.height() / 4);
        const QPoint bottomRightAt(3 * image.width() / 4, 3 * image.height() / 4);
        QVERIFY2(near(topLeftAt, Qt::red), qPrintable(image.pixelColor(topLeftAt).name()));
        QVERIFY2(near(bottomRightAt, bottomRight), qPrintable(image.pixelColor(bottomRightAt).name()));
    }

    void refuses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("warning");
        const auto file = [this](const char *name) { return QUrl::fromLocalFile(path(QString::fromLatin1(name))); };
        QTest::newRow("20000 square") << file("huge.png") << "Refused picture .* 20000 x 20000 pixels";
        QTest::newRow("5000 square") << file("large.png") << "Refused picture .* 5000 x 5000 pixels";
        QTest::newRow("4097 wide") << file("wide.png") << "Refused picture .* 4097 x 16 pixels";
        QTest::newRow("truncated") << file("truncated.png") << "Cannot decode picture";
        QTest::newRow("missing") << file("missing.png") << "Cannot open picture";
        QTest::newRow("a FIFO") << file("fifo.png") << "Cannot open picture .*it is not a regular file";
        QTest::newRow("a folder") << file("folder.png") << "Cannot open picture .*a folder is in its place";
        QTest::newRow("http") << QUrl(QStringLiteral("http://example.invalid/picture.png"))
                              << "Refused picture, not a file or resource";
        QTest::newRow("no scheme") << QUrl(path(QStringLiteral("picture.png"))) << "Refused picture, not a file";
    }

    void refuses()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, warning);
        Tavrin::Qml::CappedPictureProvider provider;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QSize size(-1, -1);
        const QImage image = provider.requestImage(idOf(url), &size, QSize(324, 324));
        QVERIFY(image.isNull());
        QCOMPARE(size, QSize(-1, -1));
    }

    // A picked picture replaced between the look at it and its open is
    // refused, not read as though it were the file looked at; the file then
    // at its place is read at the next request.
    void replacedBetweenLookAndOpenIsRefused()
    {
        const QString picked = path(QStringLiteral("replaced.webp"));
        const QString replacement = path(QStringLiteral("replacement.webp"));
        QVERIFY(savePicture(picked, Qt::red));
        QVERIFY(savePicture(replacement, Qt::green));
        swapPath = QFile::encodeName(picked);
        swapReplacement = QFile::encodeName(replacement);
        swapArmed = true;
        const auto disarm = qScopeGuard([] { swapArmed = false; });
        Tavrin::Qml::CappedPictureProvider provider;
        const QString id = idOf(QUrl::fromLocalFile(picked));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open picture .*it changed while it was opened")));
        QVERIFY(provider.requestImage(id, nullptr, QSize(64, 64)).isNull());
        QVERIFY(!swapArmed);
        const QImage after = provider.requestImage(id, nullptr, QSize(64, 64));
        QVERIFY(!after.isNull());
        QCOMPARE(after.pixelColor(32, 32).green() > 200 && after.pixelColor(32, 32).red() < 60, true);
    }

    // Every engine set up as the program's has the provider; the URL goes
    // through encodeURIComponent as the crop editor sends it.
    void throughTheEngine()
    {
        QQmlEngine engine;
        Tavrin::Qml::setUpEngine(engine);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\n"
            "Image { property url file; source: \"image://cappedpicture/\" + encodeURIComponent(file.toString());"
            " sourceSize: Qt.size(100, 100) }",
            QUrl());
        std::unique_ptr<QObject> image(component.createWithInitialProperties(
            {{QStringLiteral("file"), QUrl::fromLocalFile(path(QStringLiteral("with space %.png")))}}));
        QVERIFY2(image, qPrintable(component.errorString()));
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->property("implicitWidth").toReal(), 150.0);
    }

    void keptPicturesAreReadThroughTheJudgedFolder_data()
    {
        QTest::addColumn<bool>("link"); // their link put in the folder's place, else their folder
        QTest::newRow("their folder in its place") << false;
        QTest::newRow("their link in its place") << true;
    }

    // A kept picture (a store's, the banner cache's) is read through the
    // folder its keeper judged: where another user swapped the program's
    // folder for theirs (the folder above stood open to them, as an earlier
    // version left the data folder), the user's own picture is shown still,
    // their FIFO holds nothing and nothing of theirs is even opened. A kept
    // folder whose keeper judged none yet is judged as it is read, which
    // refuses theirs.
    void keptPicturesAreReadThroughTheJudgedFolder()
    {
        QFETCH(bool, link);
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString data = home.filePath(QStringLiteral("data"));
        const QString program = data + QStringLiteral("/Tavrin");
        const QString numpad = program + QStringLiteral("/assets/numpad");
        const QString unjudged = program + QStringLiteral("/unjudged");
        QVERIFY(QDir().mkpath(numpad) && QDir().mkpath(unjudged));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0777), 0);
        QVERIFY(savePicture(numpad + QStringLiteral("/own.tvasset"), Qt::red));
        QVERIFY(savePicture(unjudged + QStringLiteral("/own.tvasset"), Qt::red));
        AssetsStorage::NumpadAssetsStorage store(numpad, nullptr);
        QSignalSpy ready(&store, &AssetsStorage::IAssetsStorage::assetsReady);
        QVERIFY(ready.wait(30000));
        QCOMPARE(store.assets(), QList{QUrl::fromLocalFile(numpad + QStringLiteral("/own.tvasset"))});
        AssetsStorage::KeptFolders::keep(unjudged);

        QVERIFY(QDir().rename(program, program + QStringLiteral(".moved")));
        const QString theirs = link ? home.filePath(QStringLiteral("theirs")) : program;
        QStringList planted {theirs, theirs + QStringLiteral("/assets")};
        for (const QString &folder : {QStringLiteral("/assets/numpad"), QStringLiteral("/unjudged")}) {
            QVERIFY(QDir().mkpath(theirs + folder));
            // Of another shape, to be told by the views' own decode.
            QVERIFY(savePicture(theirs + folder + QStringLiteral("/own.tvasset"), Qt::blue, QSize(64, 32)));
            planted << theirs + folder << theirs + folder + QStringLiteral("/own.tvasset");
        }
        const QString fifo = theirs + QStringLiteral("/assets/numpad/fifo.tvasset");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
        planted << fifo;
        if (link) {
            QVERIFY(QFile::link(theirs, program));
            planted << program;
        }
        const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(events >= 0);
        const auto closeEvents = qScopeGuard([events] { ::close(events); });
        for (const QString &path : std::as_const(planted)) {
            QCOMPARE(::lchown(QFile::encodeName(path).constData(), AnotherUser::kUid, AnotherUser::kGid), 0);
            if (!QFileInfo(path).isSymLink())
                QVERIFY(::inotify_add_watch(events, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) >= 0);
        }

        Tavrin::Qml::CappedPictureProvider provider;
        const auto request = [&provider](const QString &file) {
            return provider.requestImage(idOf(QUrl::fromLocalFile(file)), nullptr, QSize(64, 64));
        };
        QVERIFY2(isRed(request(numpad + QStringLiteral("/own.tvasset"))), "not the user's own picture");
        // Through the program's folder, and where it lies.
        for (const QString &path : {numpad + QStringLiteral("/fifo.tvasset"), fifo}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open picture .*fifo.tvasset")));
            QVERIFY(request(path).isNull());
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open picture .*unjudged/own.tvasset")));
        QVERIFY(request(unjudged + QStringLiteral("/own.tvasset")).isNull());

        // The views that show stored pictures: the dock's and the numpad's
        // cropped picture and a grid's preview.
        QQmlEngine engine;
        Tavrin::Qml::setUpEngine(engine);
        const QUrl own = QUrl::fromLocalFile(numpad + QStringLiteral("/own.tvasset"));
        const QList<std::pair<QByteArray, QVariantMap>> views {
            {"CroppedImage { width: 64; height: 64; imageCropRect: Qt.rect(0, 0, 1, 1) }", {{QStringLiteral("imageSource"), own}}},
            {"AssetsGridDelegate {}",
             {{QStringLiteral("index"), 0}, {QStringLiteral("model"), QVariant()}, {QStringLiteral("assetUrl"), own},
              {QStringLiteral("previewUrl"), own}, {QStringLiteral("isRemovable"), false},
              {QStringLiteral("isSelected"), false}}},
        };
        for (const auto &[view, properties] : views) {
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Nv.Components\n" + view, QUrl());
            std::unique_ptr<QObject> item(component.createWithInitialProperties(properties));
            QVERIFY2(item, qPrintable(component.errorString()));
            QObject *picture = nullptr;
            for (QObject *child : item->findChildren<QObject *>()) {
                if (qstrcmp(child->metaObject()->className(), "QQuickImage") == 0)
                    picture = child;
            }
            QVERIFY(picture);
            QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1, 20000); // Image.Ready
            QVERIFY2(picture->property("implicitWidth") == picture->property("implicitHeight"),
                     qPrintable(QStringLiteral("%1 shows a picture of another shape than the user's").arg(QString::fromLatin1(view))));
        }

        alignas(inotify_event) char buffer[4096];
        QVERIFY2(::read(events, buffer, sizeof buffer) < 0, "a file of theirs was opened");
    }

private:
    QString path(const QString &name) const { return QDir(m_dir.path()).absoluteFilePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCappedPictureProvider)
#include "tst_cappedpictureprovider.moc"
