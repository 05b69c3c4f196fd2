#include "AssetsTestSupport.h"

#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace AssetsStorage;

namespace {

const QString kMediaDock = QStringLiteral(":/qt/qml/Nv/Style/assets/storage/media_dock");

QUrl builtInUrl(int index)
{
    return QUrl(QStringLiteral("qrc%1/%2.tvasset").arg(kMediaDock).arg(index));
}

QImage readResource(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (reader.format() != "webp")
        return {};
    return reader.read();
}

} // namespace

class TestBuiltInAssets : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;

private slots:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    void mediaDockOffersFourPicturesWithPreviews()
    {
        MediaDockAssetsStorage store(m_root.filePath(QStringLiteral("media_dock")), nullptr);
        QVERIFY(AssetsTest::waitReady(store));
        QList<QUrl> builtIns = store.builtInAssets();
        std::sort(builtIns.begin(), builtIns.end());
        QCOMPARE(builtIns, QList<QUrl>({builtInUrl(0), builtInUrl(1), builtInUrl(2), builtInUrl(3)}));
        QVERIFY(store.assets().isEmpty());
        for (const QUrl &url : builtIns) {
            QCOMPARE(readResource(url.toString().mid(3)).size(), MediaDockAssetsStorage::kAssetSize);
            const QUrl preview = store.previewUrl(url);
            QVERIFY(preview.toString().endsWith(QStringLiteral("_preview.tvasset")));
            QCOMPARE(readResource(preview.toString().mid(3)).size(), MediaDockAssetsStorage::kPreviewSize);
        }
    }

    void mediaDockRecognisesBuiltInPictures_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QUrl>("expected");
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("built-in %d", i) << readResource(QStringLiteral("%1/%2.tvasset").arg(kMediaDock).arg(i))
                                            << builtInUrl(i);
        }
        QTest::newRow("other picture") << AssetsTest::picture(QSize(640, 480), 1) << QUrl();
        QTest::newRow("null picture") << QImage() << QUrl();
    }
    void mediaDockRecognisesBuiltInPictures()
    {
        QFETCH(QImage, image);
        QFETCH(QUrl, expected);
        MediaDockAssetsStorage store(m_root.filePath(QStringLiteral("media_dock")), nullptr);
        const std::optional<QUrl> found = store.builtInAssetUrl(image);
        QCOMPARE(found.value_or(QUrl()), expected);
        QCOMPARE(found.has_value(), !expected.isEmpty());
    }

    void numpadHasNoBuiltIns()
    {
        NumpadAssetsStorage store(m_root.filePath(QStringLiteral("numpad")), nullptr);
        QVERIFY(store.builtInAssets().isEmpty());
        QVERIFY(!store.builtInAssetUrl(readResource(kMediaDock + QStringLiteral("/0.tvasset"))));
    }

    void numpadKeyPictureSets_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("solid") << QStringLiteral("solid") << QColor(0xEE, 0x7F, 0x00);
        QTest::newRow("black") << QStringLiteral("black") << QColor(Qt::black);
    }
    void numpadKeyPictureSets()
    {
        QFETCH(QString, folder);
        QFETCH(QColor, ground);
        const QDir dir(QStringLiteral(":/qt/qml/Nv/Style/assets/storage/numpad/") + folder);
        QCOMPARE(dir.entryList(QDir::Files).size(), 64);
        for (int i = 0; i < 64; ++i) {
            const QImage image = readResource(dir.filePath(QStringLiteral("%1.webp").arg(i)));
            const int side = (folder == QLatin1String("solid") && i == 51) ? 150 : 140;
            QCOMPARE(image.size(), QSize(side, side));
            const QColor corner = image.pixelColor(1, 1);
            QVERIFY2(qAbs(corner.red() - ground.red()) < 12 && qAbs(corner.green() - ground.green()) < 12
                             && qAbs(corner.blue() - ground.blue()) < 12,
                     qPrintable(corner.name()));
        }
    }

    void defaultFoldersLieInApplicationData()
    {
        qputenv("HOME", QFile::encodeName(m_root.path()));
        QStandardPaths::setTestModeEnabled(true);
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(appData.startsWith(m_root.path()));
        QCOMPARE(MediaDockAssetsStorage::storagePath(), appData + QStringLiteral("/assets/media_dock"));
        QCOMPARE(NumpadAssetsStorage::storagePath(), appData + QStringLiteral("/assets/numpad"));
        MediaDockAssetsStorage mediaDock;
        NumpadAssetsStorage numpad;
        QVERIFY(AssetsTest::waitReady(mediaDock));
        QVERIFY(AssetsTest::waitReady(numpad));
        QVERIFY(QFileInfo(MediaDockAssetsStorage::storagePath()).isDir());
        QVERIFY(QFileInfo(NumpadAssetsStorage::storagePath()).isDir());
    }
};

QTEST_GUILESS_MAIN(TestBuiltInAssets)
#include "tst_builtinassets.moc"
