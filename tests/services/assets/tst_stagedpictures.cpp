// The pictures of an import held out of the stores until it is taken: none
// listed or under a store's name before, all of them or none after, and what
// a killed import left gone at the next start.

#include "AssetsTestSupport.h"
#include "common/FolderListing.h"
#include "common/RenameFlagsRefused.h"

#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include <QBuffer>
#include <QTest>
#include <QUuid>

#include <memory>

using namespace AssetsStorage;
using AssetsTest::picture;

namespace {

QByteArray webpBytes(int seed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture(QSize(96, 96), seed).save(&buffer, "webp");
    return bytes;
}

// Every file of the folder, hidden ones too, sorted.
QStringList allFiles(const QDir &dir)
{
    return TestSupport::folderFiles(dir).keys();
}

// The file systems the pictures are put in place on: renameat2's flags
// taken, refused (NFS, eCryptfs, FUSE without rename2), links refused too.
void fileSystems()
{
    QTest::addColumn<int>("refused");
    QTest::newRow("renames with flags") << 0;
    QTest::newRow("no rename flags") << 1;
    QTest::newRow("no rename flags nor links") << 2;
}

std::shared_ptr<NumpadAssetsStorage> readyStore(const QString &path)
{
    auto store = std::make_shared<NumpadAssetsStorage>(path, nullptr);
    if (!AssetsTest::waitReady(*store))
        qFatal("store did not become ready");
    return store;
}

} // namespace

class TestStagedPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<AssetsTest::Folders> m_folders;

private slots:
    void init()
    {
        m_folders = std::make_unique<AssetsTest::Folders>();
        QVERIFY(m_folders->root.isValid());
    }

    // Staged, a picture is neither listed nor under its name; committed, it
    // is both, announced once; one the store held already is only pointed
    // at, and one given twice is staged once.
    void commitPutsThemInPlace_data() { fileSystems(); }
    void commitPutsThemInPlace()
    {
        QFETCH(int, refused);
        const auto store = readyStore(m_folders->store.path());
        const IAssetsStorage::ImportResult stored = store->importAsset(webpBytes(1));
        QVERIFY(!stored.url.isEmpty());
        AssetsTest::settle();
        const QStringList before = allFiles(m_folders->store);
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);

        StagedPictures staged;
        QCOMPARE(staged.add(store, webpBytes(1)), stored.url);
        const QUrl fresh = staged.add(store, webpBytes(2));
        QVERIFY(!fresh.isEmpty());
        QCOMPARE(staged.add(store, webpBytes(2)), fresh);
        AssetsTest::settle();
        QVERIFY(!QFile::exists(fresh.toLocalFile()));
        QCOMPARE(AssetsTest::files(m_folders->store).size(), before.size());
        QCOMPARE(allFiles(m_folders->store).size(), before.size() + 2);
        QCOMPARE(store->assets(), QList<QUrl>{stored.url});
        QCOMPARE(added.count(), 0);

        {
            const RenameFlags::Refused fileSystem(refused);
            QVERIFY(staged.commit());
        }
        if (refused > 0)
            QVERIFY(RenameFlags::refusedCalls > 0);
        QVERIFY(store->contains(fresh));
        QVERIFY(QFile::exists(store->previewUrl(fresh).toLocalFile()));
        QCOMPARE(allFiles(m_folders->store), AssetsTest::files(m_folders->store));
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0), QVariantList({fresh, false}));
        staged.discard();
        QVERIFY(QFile::exists(fresh.toLocalFile()));
    }

    // A picture that cannot be put in place takes back those that were:
    // neither store lists or holds any of the import's, staged or not, and
    // what was in the way stays as it was.
    void commitPutsAllOrNone_data() { fileSystems(); }
    void commitPutsAllOrNone()
    {
        QFETCH(int, refused);
        const auto first = readyStore(m_folders->store.path());
        const QDir otherFolder(m_folders->root.filePath(QStringLiteral("data/assets/other")));
        const auto second = readyStore(otherFolder.path());
        QSignalSpy addedFirst(first.get(), &IAssetsStorage::assetAdded);
        QSignalSpy addedSecond(second.get(), &IAssetsStorage::assetAdded);

        auto staged = std::make_unique<StagedPictures>();
        const QUrl one = staged->add(first, webpBytes(3));
        const QUrl two = staged->add(second, webpBytes(4));
        QVERIFY(!one.isEmpty() && !two.isEmpty());
        // Something in the way of the second one's name.
        AssetsTest::writeBytes(otherFolder, QFileInfo(two.toLocalFile()).fileName(), "in the way");
        {
            const RenameFlags::Refused fileSystem(refused);
            QVERIFY(!staged->commit());
        }
        QCOMPARE(AssetsTest::readBytes(two), QByteArray("in the way"));
        AssetsTest::settle();
        QCOMPARE(allFiles(m_folders->store), QStringList());
        QCOMPARE(allFiles(otherFolder), QStringList{QFileInfo(two.toLocalFile()).fileName()});
        QVERIFY(first->assets().isEmpty());
        QVERIFY(second->assets().isEmpty());
        QCOMPARE(addedFirst.count() + addedSecond.count(), 0);
        staged.reset();
        QCOMPARE(allFiles(m_folders->store), QStringList());
    }

    // Pictures neither committed nor discarded, as a process killed then
    // leaves them: not among the pictures at the next start, and removed
    // there; a user's own files of like names stay.
    void whatAKilledImportLeftGoesAtTheStart()
    {
        auto store = readyStore(m_folders->store.path());
        // Never deleted before the restart: its process ended first.
        auto *killed = new StagedPictures;
        QVERIFY(!killed->add(store, webpBytes(5)).isEmpty());
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QStringList users {QStringLiteral(".tvimport-notes.tvasset"), QStringLiteral(".tvimport-%1.png").arg(uuid),
                                 QStringLiteral(".tvimport-%1.tvasset.bak").arg(uuid),
                                 QStringLiteral(".tvimport-%1.tvasset").arg(uuid.toUpper())};
        for (const QString &name : users)
            AssetsTest::writeBytes(m_folders->store, name, "the user's");
        QCOMPARE(allFiles(m_folders->store).size(), users.size() + 2);
        store.reset();
        AssetsTest::settle();

        const auto restarted = readyStore(m_folders->store.path());
        QVERIFY(restarted->assets().isEmpty());
        QStringList expected = users;
        expected.sort();
        QCOMPARE(allFiles(m_folders->store), expected);
        delete killed;
        QCOMPARE(allFiles(m_folders->store), expected);
    }
};

QTEST_GUILESS_MAIN(TestStagedPictures)
#include "tst_stagedpictures.moc"
