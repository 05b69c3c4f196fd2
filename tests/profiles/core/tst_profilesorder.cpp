#include "profiles/core/common/FakeProperties.h"
#include "profiles/core/common/RecordingToasts.h"

#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/ProfilesOrderController.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QRect>
#include <QTest>

using namespace Profiles;

class TestProfilesOrder : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = ProfileFakes::makeProvider();
    ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts;
    std::unique_ptr<ProfilesManager> manager;
    QList<Global::ProfileId> ids; // in the collection's own order

    void fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto p = io->createProfile();
            p->setName(QString(QChar(u'A' + i)));
            manager->add(p, false);
        }
        for (const ProfilePtr &p : manager->profiles())
            ids.append(p->id());
    }

    static QStringList stored()
    {
        return CommonUtils::readSetting(u"Profiles/order"_qs).toStringList();
    }

    static QStringList texts(const QList<Global::ProfileId> &list)
    {
        QStringList result;
        for (const auto &id : list)
            result << id.toString(QUuid::WithBraces);
        return result;
    }

    static QList<Global::ProfileId> order(const ProfilesOrderController &controller)
    {
        QList<Global::ProfileId> result;
        for (int i = 0; i < controller.profilesCount(); ++i)
            result << controller.profileId(i);
        return result;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        manager = std::make_unique<ProfilesManager>(provider, io, nullptr, toasts);
        ids.clear();
    }

    void rebuiltFromTheStoredOrder_data()
    {
        QTest::addColumn<QVariant>("storedValue");
        QTest::addColumn<QList<int>>("expected");
        const QString ghost = QUuid::createUuid().toString();
        QTest::newRow("nothing stored") << QVariant() << QList<int>{2, 1, 0};
        // Filled in by the test from the collection's ids: "@n" is id n.
        QTest::newRow("stale id dropped, new ones on top") << QVariant(QStringList{ghost, u"@0"_qs}) << QList<int>{2, 1, 0};
        QTest::newRow("kept order") << QVariant(QStringList{u"@1"_qs, u"@2"_qs, u"@0"_qs}) << QList<int>{1, 2, 0};
        QTest::newRow("repeats dropped") << QVariant(QStringList{u"@1"_qs, u"@0"_qs, u"@1"_qs, u"@2"_qs}) << QList<int>{1, 0, 2};
        QTest::newRow("without braces") << QVariant(QStringList{u"-2"_qs, u"-1"_qs, u"-0"_qs}) << QList<int>{2, 1, 0};
        QTest::newRow("not a list") << QVariant(QRect(1, 2, 3, 4)) << QList<int>{2, 1, 0};
    }

    void rebuiltFromTheStoredOrder()
    {
        QFETCH(QVariant, storedValue);
        QFETCH(QList<int>, expected);
        fill(3);
        if (storedValue.typeId() == QMetaType::QStringList) {
            QStringList list = storedValue.toStringList();
            for (QString &text : list) {
                if (text.startsWith(u'@'))
                    text = ids[text.mid(1).toInt()].toString();
                else if (text.startsWith(u'-'))
                    text = ids[text.mid(1).toInt()].toString(QUuid::WithoutBraces).toUpper();
            }
            storedValue = list;
        }
        if (storedValue.isValid())
            CommonUtils::writeSetting(u"Profiles/order"_qs, storedValue);
        if (storedValue.typeId() == QMetaType::QRect)
            QTest::ignoreMessage(QtWarningMsg, "Profiles order is corrupted.");
        ProfilesOrderController controller(manager.get());
        QList<Global::ProfileId> want;
        for (int i : expected)
            want << ids[i];
        QCOMPARE(order(controller), want);
        QCOMPARE(stored(), texts(want));
    }

    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("0 to 2") << 0 << 2 << QList<int>{1, 0, 2};
        QTest::newRow("0 to end") << 0 << 3 << QList<int>{1, 2, 0};
        QTest::newRow("2 to 0") << 2 << 0 << QList<int>{2, 0, 1};
        QTest::newRow("0 to 1 changes nothing") << 0 << 1 << QList<int>{0, 1, 2};
    }

    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, expected);
        fill(3);
        CommonUtils::writeSetting(u"Profiles/order"_qs, texts(ids));
        ProfilesOrderController controller(manager.get());
        QSignalSpy about(&controller, &ProfilesOrderController::profileAboutToMove);
        QSignalSpy moved(&controller, &ProfilesOrderController::profileMoved);
        controller.move(from, to);
        QList<Global::ProfileId> want;
        for (int i : expected)
            want << ids[i];
        QCOMPARE(order(controller), want);
        QCOMPARE(stored(), texts(want));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(about.first(), (QVariantList{QVariant::fromValue(ids[from]), from, to}));
    }

    // Built while the collection is still being read: the stored order is
    // neither read nor written before the profiles are there, then filled in
    // row by row, and the order follows the collection from then on.
    void waitsForTheCollectionsLoad()
    {
        fill(3);
        for (const ProfilePtr &p : manager->profiles())
            QVERIFY(QTest::qWaitFor([f = manager->save(*p)] { return f.isFinished(); }, 10000));
        const QStringList kept = texts({ids[1], ids[2], ids[0]});
        CommonUtils::writeSetting(u"Profiles/order"_qs, kept);
        manager = std::make_unique<ProfilesManager>(provider, io, nullptr, toasts);
        const QFuture<std::true_type> loading = manager->load();
        QVERIFY(manager->isLoading());
        ProfilesOrderController controller(manager.get());
        QCOMPARE(controller.profilesCount(), 0);
        QCOMPARE(stored(), kept);
        QStringList events;
        connect(&controller, &ProfilesOrderController::profileAboutToInsert, this,
                [&](Global::ProfileId id, int i) { events << u"about %1 %2"_qs.arg(i).arg(id.toString()); });
        connect(&controller, &ProfilesOrderController::profileInserted, this,
                [&](Global::ProfileId id, int i) { events << u"inserted %1 %2"_qs.arg(i).arg(id.toString()); });
        QSignalSpy loaded(manager.get(), &ProfilesManager::loaded);
        QVERIFY(loaded.wait(10000));
        QVERIFY(!manager->isLoading() && loading.isFinished());
        QCOMPARE(texts(order(controller)), kept);
        QCOMPARE(stored(), kept);
        QStringList want;
        for (int i = 0; i < 3; ++i)
            want << u"about %1 %2"_qs.arg(i).arg(kept[i]) << u"inserted %1 %2"_qs.arg(i).arg(kept[i]);
        QCOMPARE(events, want);
        auto added = io->createProfile();
        manager->add(added, false);
        QCOMPARE(controller.profileIndex(added->id()), 0);
        QCOMPARE(stored().first(), added->id().toString());
    }

    void followsTheCollection()
    {
        fill(2);
        ProfilesOrderController controller(manager.get());
        manager->setDefault(ids[0]);
        QStringList events;
        connect(&controller, &ProfilesOrderController::profileAboutToInsert, this, [&](Global::ProfileId, int i) { events << u"aboutInsert %1"_qs.arg(i); });
        connect(&controller, &ProfilesOrderController::profileInserted, this, [&](Global::ProfileId id, int i) {
            events << u"inserted %1 %2"_qs.arg(i).arg(stored().first() == id.toString());
        });
        connect(&controller, &ProfilesOrderController::profileAboutToRemove, this, [&](Global::ProfileId, int i) { events << u"aboutRemove %1"_qs.arg(i); });
        connect(&controller, &ProfilesOrderController::profileRemoved, this, [&](Global::ProfileId, int i) { events << u"removed %1"_qs.arg(i); });
        auto added = io->createProfile();
        manager->add(added, false);
        QCOMPARE(controller.profileIndex(added->id()), 0);
        const int index = controller.profileIndex(ids[1]);
        manager->remove(ids[1]);
        QCOMPARE(events, (QStringList{u"aboutInsert 0"_qs, u"inserted 0 1"_qs, u"aboutRemove %1"_qs.arg(index), u"removed %1"_qs.arg(index)}));
        QVERIFY(!controller.contains(ids[1]));
        QCOMPARE(controller.profilesCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestProfilesOrder)
#include "tst_profilesorder.moc"
