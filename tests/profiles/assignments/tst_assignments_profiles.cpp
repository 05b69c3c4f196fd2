#include "AssignmentsFixture.h"

#include "profiles/assignments/ProfileAssignmentsControllersManager.h"

#include <QTest>

using namespace Profiles;
using namespace AssignmentsTest;
using DeviceKey::Id;

class TestProfileAssignments : public QObject
{
    Q_OBJECT

private slots:
    // Every profile's bindings to a removed profile go back to the defaults;
    // other bindings, and bindings without a profile id, stay.
    void removedProfileUnbound()
    {
        Bed bed;
        ProfileAssignmentsControllersManager manager(&bed.list, bed.collection.manager);
        const auto dev = bed.plug(u"Kestrel"_qs);
        const auto first = bed.collection.first();
        const auto doomed = bed.collection.create(u"Doomed"_qs);
        const auto kept = bed.collection.create(u"Kept"_qs);
        for (const auto &id : {first, kept}) {
            const auto bindings = bed.bindings(id, dev);
            bindings->setBinding(Layer::Common, Id::Key_A, profileBinding(doomed));
            bindings->setBinding(Layer::Fn1, Id::Key_A, profileBinding(doomed));
            bindings->setBinding(Layer::Common, Id::Key_B, profileBinding(kept));
            bindings->setBinding(Layer::Common, Id::Key_Escape, profileBinding({}));
        }
        bed.collection.manager->remove(doomed);
        for (const auto &id : {first, kept}) {
            const auto bindings = bed.bindings(id, dev);
            QVERIFY(!bindings->bindings(Layer::Common).contains(Id::Key_A));
            QVERIFY(!bindings->bindings(Layer::Fn1).contains(Id::Key_A));
            QVERIFY(bindings->bindings(Layer::Common).contains(Id::Key_B));
            QVERIFY(bindings->bindings(Layer::Common).contains(Id::Key_Escape));
        }
    }

    // Bindings that name a profile which does not exist (an imported file, a
    // removal while the model was away) are reset when the model's device starts.
    void unknownProfilesResetAtStart()
    {
        Bed bed;
        const auto dev = makeDevice(u"Kestrel"_qs, u"1"_qs, bed.keep);
        const auto first = bed.collection.first();
        const auto bindings = bed.bindings(first, dev);
        bindings->setBinding(Layer::Common, Id::Key_A, profileBinding(QUuid::createUuid()));
        bindings->setBinding(Layer::Common, Id::Key_B, profileBinding(first));
        ProfileAssignmentsControllersManager manager(&bed.list, bed.collection.manager);
        QVERIFY(bindings->bindings(Layer::Common).contains(Id::Key_A));
        bed.enumerator.plug(dev);
        QVERIFY(!bindings->bindings(Layer::Common).contains(Id::Key_A));
        QVERIFY(bindings->bindings(Layer::Common).contains(Id::Key_B));
    }

    void devicesWithoutKeyBindingsIgnored()
    {
        Bed bed;
        ProfileAssignmentsControllersManager manager(&bed.list, bed.collection.manager);
        // No key bindings: nothing to visit, and no profile gets a key-bindings property.
        const auto solo = bed.plug(u"Solo"_qs);
        const auto doomed = bed.collection.create(u"Doomed"_qs);
        bed.collection.manager->remove(doomed);
        QVERIFY(!bed.collection.profile(bed.collection.first())->findProperty(typeid(KeyBindingsProperty)));
        bed.enumerator.remove(solo);
    }
};

QTEST_GUILESS_MAIN(TestProfileAssignments)
#include "tst_assignments_profiles.moc"
