#include "common/ExportTargets.h"
#include "profiles/core/common/ArchiveFixtures.h"
#include "profiles/core/common/FakeProperties.h"

#include "profiles/core/ProfileArchive.h"
#include "profiles/core/ProfileIo.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <sys/stat.h>

using namespace Profiles;

Q_DECLARE_METATYPE(Profiles::IoError::Cause)

namespace {

using ProfileFakes::Entries;
using ProfileFakes::pictureBytes;
using ProfileFakes::writeZip;

Entries readZip(const QString &path)
{
    Entries entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    QuaZipFile file(&zip);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        file.open(QIODevice::ReadOnly);
        entries.append({zip.getCurrentFileName(), file.readAll()});
        file.close();
    }
    return entries;
}

IoError::Cause causeOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const IoError &e) {
        return e.cause();
    } catch (...) {
        return IoError::Cause::Other;
    }
}

QString message(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const IoError &e) {
        return QString::fromLatin1(e.what());
    } catch (...) {
        return QStringLiteral("not an IoError");
    }
}

// A media-dock and a numpad store in a folder of their own.
struct Stores
{
    QTemporaryDir root;
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> dock =
        std::make_shared<AssetsStorage::MediaDockAssetsStorage>(root.filePath(QStringLiteral("dock")), nullptr);
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpad =
        std::make_shared<AssetsStorage::NumpadAssetsStorage>(root.filePath(QStringLiteral("numpad")), nullptr);

    bool ready() const
    {
        return QTest::qWaitFor([this] { return dock->isReady() && numpad->isReady(); }, 10000);
    }
};

} // namespace

class TestProfileArchive : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = ProfileFakes::makeProvider();
    QTemporaryDir dir;

    ProfilePtr dockProfile(const ProfileIo &io, const QUrl &source)
    {
        ProfilePtr profile = io.createProfile();
        profile->setName(QStringLiteral("Shared"));
        const auto sub = profile->subproperty<ProfileFakes::DockProperty>(ProfileFakes::manifest());
        sub->source = source;
        sub->setLevel(3);
        return profile;
    }

    // The import's outcome: the profile, its pictures in the stores, or the
    // failure's message.
    std::pair<ProfilePtr, QString> importFrom(const ProfileIo &io, const QString &path)
    {
        const auto pictures = std::make_shared<AssetsStorage::StagedPictures>();
        QFuture<ProfilePtr> future = io.importProfile(path, pictures);
        try {
            const ProfilePtr profile = future.result();
            if (!pictures->commit())
                return {nullptr, QStringLiteral("pictures not committed")};
            return {profile, QString()};
        } catch (...) {
            return {nullptr, message(std::current_exception())};
        }
    }

private slots:
    void roundTripCarriesTheImages()
    {
        Stores from;
        QVERIFY(from.ready());
        const QUrl asset = from.dock->importAsset(pictureBytes(1)).url;
        QVERIFY(!asset.isEmpty());
        ProfileIo exporter(provider, from.dock, from.numpad);
        const ProfilePtr profile = dockProfile(exporter, asset);
        const QString archive = dir.filePath(QStringLiteral("shared.tvprofile"));
        exporter.exportProfile(*profile, archive).waitForFinished();

        const Entries entries = readZip(archive);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].first, QStringLiteral("data"));
        QVERIFY(!entries[0].second.contains('\n'));
        QVERIFY(entries[1].first.startsWith(u"assets/media_dock/"));
        QVERIFY(entries[0].second.contains(entries[1].first.toUtf8()));
        QVERIFY(!entries[0].second.contains(asset.toEncoded()));

        Stores to;
        QVERIFY(to.ready());
        ProfileIo importer(provider, to.dock, to.numpad);
        const auto [imported, failure] = importFrom(importer, archive);
        QVERIFY2(imported, qPrintable(failure));
        QCOMPARE(imported->id(), profile->id());
        QCOMPARE(imported->thread(), thread());
        const auto sub = imported->subproperty<ProfileFakes::DockProperty>(ProfileFakes::manifest());
        QCOMPARE(sub->level, 3);
        QVERIFY(to.dock->contains(sub->source));
        QFile stored(sub->source.toLocalFile());
        QVERIFY(stored.open(QIODevice::ReadOnly));
    }

    // The document a regular file of 0644, an asset its file's mode: each
    // unpacks readable (by mode: root reads any file).
    void exportedEntriesUnpackReadable()
    {
        // Without the bits of the user running the test.
        const auto mode = [](QFile::Permissions permissions) {
            return permissions & QFile::Permissions::fromInt(0x7077);
        };
        Stores stores;
        QVERIFY(stores.ready());
        const QUrl asset = stores.dock->importAsset(pictureBytes(5)).url;
        QVERIFY(!asset.isEmpty());
        ProfileIo io(provider, stores.dock, stores.numpad);
        const QString archive = dir.filePath(QStringLiteral("readable.tvprofile"));
        const mode_t umask = ::umask(022);
        io.exportProfile(*dockProfile(io, asset), archive).waitForFinished();
        ::umask(umask);
        // The archive itself too, as a plain create makes it under the umask:
        // it is made to be handed to others.
        QCOMPARE(QFile::permissions(archive) & QFile::Permissions::fromInt(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

        const QFile::Permissions documentMode =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions assetMode = mode(QFile::permissions(asset.toLocalFile()));
        QVERIFY(assetMode.testFlag(QFile::ReadOwner));
        QHash<QString, QFile::Permissions> modes;
        QuaZip zip(archive);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFileInfo64 info;
            QVERIFY(zip.getCurrentFileInfo(&info));
            modes.insert(info.name, info.getPermissions());
            constexpr quint32 RegularFile = 0100000;
            QCOMPARE((info.externalAttr >> 16) & 0170000, RegularFile);
        }
        QCOMPARE(modes.size(), 2);
        QCOMPARE(modes.take(QStringLiteral("data")), documentMode);
        QCOMPARE(modes.cbegin().value(), assetMode);
        const QString assetEntry = modes.cbegin().key();

        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty()) {
            qInfo("No unzip on this machine: the unpacked files are not looked at");
            return;
        }
        QTemporaryDir unpacked;
        QProcess run;
        run.start(unzip, {QStringLiteral("-q"), archive, QStringLiteral("-d"), unpacked.path()});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(mode(QFile::permissions(unpacked.filePath(QStringLiteral("data")))), documentMode);
        QCOMPARE(mode(QFile::permissions(unpacked.filePath(assetEntry))), assetMode);
        QCOMPARE(QFileInfo(unpacked.filePath(QStringLiteral("data"))).size(), readZip(archive).first().second.size());
    }

    void exportCopiesOnlyStoredAssets()
    {
        Stores stores;
        QVERIFY(stores.ready());
        const QString outside = dir.filePath(QStringLiteral("secret.png"));
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pictureBytes(2));
        file.close();
        ProfileIo io(provider, stores.dock, stores.numpad);
        const QString archive = dir.filePath(QStringLiteral("outside.tvprofile"));
        io.exportProfile(*dockProfile(io, QUrl::fromLocalFile(outside)), archive).waitForFinished();
        const Entries entries = readZip(archive);
        QCOMPARE(entries.size(), 1);
        QVERIFY(!entries[0].second.contains("secret"));
    }

    void failedExportKeepsThePreviousArchive()
    {
        Stores stores;
        QVERIFY(stores.ready());
        const QUrl asset = stores.dock->importAsset(pictureBytes(3)).url;
        QVERIFY(QFile::remove(asset.toLocalFile()));
        const QString archive = dir.filePath(QStringLiteral("kept.tvprofile"));
        writeZip(archive, {{QStringLiteral("data"), "old"}});
        ProfileIo io(provider, stores.dock, stores.numpad);
        QFuture<void> future = io.exportProfile(*dockProfile(io, asset), archive);
        QString failure;
        IoError::Cause cause = IoError::Cause::Other;
        try {
            future.waitForFinished();
        } catch (...) {
            failure = message(std::current_exception());
            cause = causeOf(std::current_exception());
        }
        QCOMPARE(failure, QStringLiteral("Failed to read asset source file."));
        QCOMPARE(cause, IoError::Cause::SourceUnreadable);
        QCOMPARE(readZip(archive), Entries({{QStringLiteral("data"), "old"}}));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("kept.tvprofile.*")}, QDir::Files), QStringList());
    }

    // A target that cannot be written fails for that cause and leaves
    // nothing behind.
    void unwritableTargets_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<IoError::Cause>("expected");
        QTest::newRow("missing folder") << QStringLiteral("missing/shared.tvprofile") << IoError::Cause::TargetNotWritable;
        // Not even for root.
        QTest::newRow("a folder nobody writes to") << QStringLiteral("/proc/shared.tvprofile")
                                                   << IoError::Cause::TargetNotWritable;
        QTest::newRow("a folder in its place") << QStringLiteral("taken.tvprofile") << IoError::Cause::TargetNotWritable;
        // Made so by its user, whom the folder lets replace it.
        QTest::newRow("a read-only file") << QStringLiteral("readonly.tvprofile") << IoError::Cause::FileReadOnly;
    }

    void unwritableTargets()
    {
        QFETCH(QString, target);
        QFETCH(IoError::Cause, expected);
        const QDir folder(dir.path());
        QVERIFY(folder.mkpath(QStringLiteral("taken.tvprofile")));
        const QString readOnly = folder.filePath(QStringLiteral("readonly.tvprofile"));
        if (!QFileInfo::exists(readOnly)) {
            writeZip(readOnly, {{QStringLiteral("data"), "kept"}});
            QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        Stores stores;
        QVERIFY(stores.ready());
        ProfileIo io(provider, stores.dock, stores.numpad);
        QFuture<void> future = io.exportProfile(*dockProfile(io, QUrl()), folder.filePath(target));
        IoError::Cause cause = IoError::Cause::Other;
        try {
            future.waitForFinished();
            QFAIL("exported");
        } catch (...) {
            cause = causeOf(std::current_exception());
        }
        QCOMPARE(cause, expected);
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken.tvprofile"))).isDir());
        QCOMPARE(readZip(readOnly), Entries({{QStringLiteral("data"), "kept"}}));
    }

    // A read-only file is told apart from a folder that takes no file, as a
    // user other than root meets them.
    void readOnlyFileToldApartFromItsFolder_data()
    {
        ExportTargets::addRows();
    }

    void readOnlyFileToldApartFromItsFolder()
    {
        using ExportTargets::Told;
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(Told, told);
        const Entries earlier {{QStringLiteral("data"), "kept"}};
        QByteArray earlierBytes;
        {
            QTemporaryDir scratch;
            writeZip(scratch.filePath(QStringLiteral("earlier.zip")), earlier);
            QFile file(scratch.filePath(QStringLiteral("earlier.zip")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            earlierBytes = file.readAll();
        }
        const ExportTargets::Target target(fileMode, folderMode, told, earlierBytes);
        const QString path = target.path();
        if (path.isEmpty())
            QSKIP("the row's folder and file cannot be made here");
        const QStringList before = target.entries();
        constexpr int exported = 100;
        const int answer = AnotherUser::answerAs([&] {
            try {
                Archive::writeArchive(path, {{}, QByteArrayLiteral("{\"name\":\"Shared\"}")});
                return exported;
            } catch (const IoError &e) {
                return int(e.cause());
            }
        });
        const IoError::Cause cause = told == Told::FileReadOnly ? IoError::Cause::FileReadOnly
                                                                : IoError::Cause::TargetNotWritable;
        QCOMPARE(answer, told == Told::Exported ? exported : int(cause));
        QCOMPARE(target.entries(), before);
        if (told == Told::Exported)
            QCOMPARE(readZip(path), Entries({{QStringLiteral("data"), "{\"name\":\"Shared\"}"}}));
        else if (fileMode >= 0)
            QCOMPARE(target.bytes(), earlierBytes);
    }

    void strangeArchives_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("withAsset");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("resultSource");
        QTest::newRow("file url is cleared") << QStringLiteral("file:///etc/passwd") << false << QString() << QString();
        QTest::newRow("web url is cleared") << QStringLiteral("https://example.invalid/a.png") << true << QString() << QString();
        QTest::newRow("built-in picture stays") << QStringLiteral("qrc:/dock/a.png") << false << QString() << QStringLiteral("qrc:/dock/a.png");
        QTest::newRow("unresolved reference, no assets") << QStringLiteral("assets/media_dock/missing") << false
                                                         << QStringLiteral("Failed to replace imported asset, no replacement available.") << QString();
        QTest::newRow("unresolved reference") << QStringLiteral("assets/media_dock/missing") << true
                                              << QStringLiteral("Failed to replace imported asset, no replacement available.") << QString();
    }

    void strangeArchives()
    {
        QFETCH(QString, source);
        QFETCH(bool, withAsset);
        QFETCH(QString, failure);
        QFETCH(QString, resultSource);
        Stores stores;
        QVERIFY(stores.ready());
        ProfileIo io(provider, stores.dock, stores.numpad);
        const QByteArray document = io.saveProfileToBuffer(*dockProfile(io, QUrl(QStringLiteral("qrc:/placeholder"))))
                                        .replace("qrc:/placeholder", source.toUtf8());
        Entries entries{{QStringLiteral("data"), document}};
        if (withAsset)
            entries.append({QStringLiteral("assets/media_dock/present"), pictureBytes(4)});
        const QString archive = dir.filePath(QStringLiteral("strange.tvprofile"));
        writeZip(archive, entries);
        const auto [imported, error] = importFrom(io, archive);
        QCOMPARE(error, failure);
        if (imported)
            QCOMPARE(imported->subproperty<ProfileFakes::DockProperty>(ProfileFakes::manifest())->source.toString(), resultSource);
    }

    void refusedArchives_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("failure");
        QTest::newRow("not a zip") << 0 << QStringLiteral("Failed to open target file.");
        QTest::newRow("zip bomb") << 1 << QStringLiteral("Archive entry is too large.");
        QTest::newRow("too many entries") << 2 << QStringLiteral("Archive has too many entries.");
        QTest::newRow("damaged entry") << 3 << QStringLiteral("Failed to read archive entry.");
        QTest::newRow("two-part asset name") << 4 << QStringLiteral("Invalid internal structure.");
        QTest::newRow("unknown asset kind") << 5 << QStringLiteral("Assets storage is not available.");
        QTest::newRow("a FIFO") << 6 << QStringLiteral("Failed to open target file.");
        QTest::newRow("a folder") << 7 << QStringLiteral("Failed to open target file.");
    }

    void refusedArchives()
    {
        QFETCH(int, kind);
        QFETCH(QString, failure);
        Stores stores;
        QVERIFY(stores.ready());
        ProfileIo io(provider, stores.dock, stores.numpad);
        const QString archive = dir.filePath(QStringLiteral("refused-%1.tvprofile").arg(kind));
        const QByteArray document = io.saveProfileToBuffer(*io.createProfile());
        switch (kind) {
        case 0: {
            QFile file(archive);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(document);
            break;
        }
        case 1:
            writeZip(archive, {{QStringLiteral("data"), document}, {QStringLiteral("assets/numpad/big"), QByteArray(Archive::maxEntrySize + 1, '\0')}});
            QVERIFY(QFileInfo(archive).size() < 1024 * 1024);
            break;
        case 2: {
            Entries entries{{QStringLiteral("data"), document}};
            for (int i = 0; i < Archive::maxEntries; ++i)
                entries.append({QStringLiteral("readme-%1").arg(i), "x"});
            writeZip(archive, entries);
            break;
        }
        case 3: {
            // Long enough to be stored compressed; one byte of it flipped.
            QByteArray padded = document;
            padded.insert(padded.size() - 2, ",\n\"padding\": \"" + QByteArray(4000, 'a') + QByteArray::number(qHash(document)) + "\"");
            writeZip(archive, {{QStringLiteral("data"), padded}});
            QFile file(archive);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            const qsizetype at = bytes.indexOf("data") + 4 + 20;
            bytes[at] = char(bytes[at] ^ 0x55);
            file.seek(0);
            file.write(bytes);
            break;
        }
        case 4:
            writeZip(archive, {{QStringLiteral("data"), document}, {QStringLiteral("assets/numpad"), pictureBytes(5)}});
            break;
        case 5:
            writeZip(archive, {{QStringLiteral("data"), document}, {QStringLiteral("assets/lighting/x"), pictureBytes(5)}});
            break;
        case 6:
            QCOMPARE(::mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
            break;
        case 7:
            QVERIFY(QDir().mkdir(archive));
            break;
        }
        const auto [imported, error] = importFrom(io, archive);
        QVERIFY(!imported);
        QCOMPARE(error, failure);
    }
};

QTEST_MAIN(TestProfileArchive)
#include "tst_profilearchive.moc"
