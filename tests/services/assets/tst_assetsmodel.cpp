#include "AssetsTestSupport.h"

#include "services/assets/AssetsModel.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace AssetsStorage;
using AssetsTest::picture;

namespace {

QVariant roleOf(const AssetsModel &model, int row, int role)
{
    return model.data(model.index(row), role);
}

QDateTime bornAt(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileBirthTime);
}

// Until a file made in `dir` now is born after `born`: the file system's
// clock moves in ticks of its own.
bool waitForFileClockPast(const QDir &dir, const QDateTime &born)
{
    const QString probe = dir.filePath(QStringLiteral("clock.probe"));
    const bool past = TestSupport::waitWithoutEvents([&] {
        QFile::remove(probe);
        QFile file(probe);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.close();
        return bornAt(probe) > born;
    });
    QFile::remove(probe);
    return past;
}

// Stored assets written one after the other, oldest first, each with a
// creation time (or, where the file system keeps none, a change time) of its own.
QList<QUrl> writeAssetsInOrder(const QDir &dir, int count)
{
    dir.mkpath(QStringLiteral("."));
    QList<QUrl> urls;
    const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 0; i < count; ++i) {
        const QUrl url = AssetsTest::save(dir, QStringLiteral("asset%1.tvasset").arg(i), picture(QSize(64, 64), i), "webp");
        QFile file(url.toLocalFile());
        file.open(QIODevice::ReadWrite);
        file.setFileTime(base.addSecs(i * 60), QFileDevice::FileModificationTime);
        urls.append(url);
        const QDateTime born = bornAt(url.toLocalFile());
        if (born.isValid() && !waitForFileClockPast(dir, born))
            qWarning("The file system's clock stands still");
    }
    return urls;
}

} // namespace

class TestAssetsModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AssetsTest::Folders> m_folders;

private slots:
    void init()
    {
        m_folders = std::make_unique<AssetsTest::Folders>();
        QVERIFY(m_folders->root.isValid());
    }

    void roleNames()
    {
        auto store = std::make_shared<NumpadAssetsStorage>(m_folders->store.path(), nullptr);
        const AssetsModel model(store);
        const QHash<int, QByteArray> expected {{257, "assetUrl"}, {258, "previewUrl"}, {259, "isRemovable"}};
        QCOMPARE(model.roleNames(), expected);
    }

    void fillsWhenStoreIsReady_data()
    {
        QTest::addColumn<bool>("builtBeforeReady");
        QTest::newRow("built before ready") << true;
        QTest::newRow("built after ready") << false;
    }
    void fillsWhenStoreIsReady()
    {
        QFETCH(bool, builtBeforeReady);
        const QList<QUrl> stored = writeAssetsInOrder(m_folders->store, 2);
        auto store = std::make_shared<MediaDockAssetsStorage>(m_folders->store.path(), nullptr);
        std::unique_ptr<AssetsModel> model;
        if (builtBeforeReady) {
            model = std::make_unique<AssetsModel>(store);
            QCOMPARE(model->rowCount(), 0);
        }
        QVERIFY(AssetsTest::waitReady(*store));
        if (!builtBeforeReady)
            model = std::make_unique<AssetsModel>(store);
        QCOMPARE(model->rowCount(), 6);

        // The built-in pictures first, not removable, with their compiled-in previews.
        const QList<QUrl> builtIns = store->builtInAssets();
        for (int row = 0; row < 4; ++row) {
            const QUrl url = roleOf(*model, row, IAssetsModel::AssetUrlRole).toUrl();
            QCOMPARE(url, builtIns.at(row));
            QCOMPARE(roleOf(*model, row, IAssetsModel::IsRemovableRole).toBool(), false);
            const QUrl preview = roleOf(*model, row, IAssetsModel::PreviewUrlRole).toUrl();
            QCOMPARE(preview.toString(), url.toString().replace(QStringLiteral(".tvasset"), QStringLiteral("_preview.tvasset")));
        }
        QVERIFY(builtIns.contains(QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset"))));
        QCOMPARE(model->previewUrl(QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset"))),
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0_preview.tvasset")));
        // Then the stored ones, newest first.
        QCOMPARE(roleOf(*model, 4, IAssetsModel::AssetUrlRole).toUrl(), stored.at(1));
        QCOMPARE(roleOf(*model, 5, IAssetsModel::AssetUrlRole).toUrl(), stored.at(0));
        QCOMPARE(roleOf(*model, 5, IAssetsModel::IsRemovableRole).toBool(), true);
    }

    void followsAddsAndRemovals()
    {
        const QList<QUrl> stored = writeAssetsInOrder(m_folders->store, 3);
        auto store = std::make_shared<NumpadAssetsStorage>(m_folders->store.path(), nullptr);
        QVERIFY(AssetsTest::waitReady(*store));
        AssetsModel model(store);
        QCOMPARE(model.rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(model.assetAt(row), stored.at(2 - row));
            QCOMPARE(roleOf(model, row, IAssetsModel::IsRemovableRole).toBool(), true);
        }

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removedRows(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy added(&model, &AssetsModel::assetAdded);
        QSignalSpy removed(&model, &AssetsModel::assetRemoved);

        // A new picture goes last.
        const QUrl source = AssetsTest::save(m_folders->sources, QStringLiteral("new.png"), picture(QSize(200, 100), 50));
        model.addAsset(source);
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        const QUrl fresh = added.at(0).at(0).toUrl();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.assetAt(3), fresh);
        QCOMPARE(model.assetRow(fresh), 3);
        QCOMPARE(roleOf(model, 3, IAssetsModel::PreviewUrlRole).toUrl(), store->previewUrl(fresh));

        // The same picture again: no row, but the screen still hears of it.
        model.addAsset(source);
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(added.at(1).at(0).toUrl(), fresh);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 4);

        model.removeAsset(stored.at(1));
        QVERIFY(removed.wait(AssetsTest::taskWaitMs));
        QCOMPARE(removed.at(0).at(0).toUrl(), stored.at(1));
        QCOMPARE(removedRows.count(), 1);
        QCOMPARE(removedRows.at(0).at(1).toInt(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.assetRow(stored.at(1)), -1);
        QCOMPARE(model.assetAt(1), stored.at(0));

        // A restart lists the same pictures.
        model.removeAsset(fresh);
        QVERIFY(removed.wait(AssetsTest::taskWaitMs));
        auto restarted = std::make_shared<NumpadAssetsStorage>(m_folders->store.path(), nullptr);
        QVERIFY(AssetsTest::waitReady(*restarted));
        const AssetsModel again(restarted);
        QCOMPARE(again.rowCount(), 2);
        QCOMPARE(again.assetAt(0), stored.at(2));
        QCOMPARE(again.assetAt(1), stored.at(0));
    }

    void lookupsAtTheEdges()
    {
        const QList<QUrl> stored = writeAssetsInOrder(m_folders->store, 1);
        auto store = std::make_shared<MediaDockAssetsStorage>(m_folders->store.path(), nullptr);
        QVERIFY(AssetsTest::waitReady(*store));
        const AssetsModel model(store);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.assetAt(-1), QUrl());
        QCOMPARE(model.assetAt(5), QUrl());
        QCOMPARE(model.assetRow(QUrl::fromLocalFile(QStringLiteral("/elsewhere/x.tvasset"))), -1);
        QCOMPARE(model.assetRow(stored.at(0)), 4);
        QCOMPARE(model.assetRow(model.assetAt(2)), 2);
        QCOMPARE(model.previewUrl(QUrl()), QUrl());
        QCOMPARE(model.previewUrl(stored.at(0)),
                 QUrl::fromLocalFile(m_folders->store.absoluteFilePath(QStringLiteral("asset0_preview.tvasset"))));
        QCOMPARE(model.property("nameFilters").toStringList(), store->nameFilters());
    }
};

QTEST_GUILESS_MAIN(TestAssetsModel)
#include "tst_assetsmodel.moc"
