// The macros of a profile against an emulated Kestrel through the whole
// device stack: the factory's actualizer writes them, the resolver reads
// them back.

#include "MacrosCollection.h"
#include "MacrosFixtures.h"

#include "devices/abstraction/IMacros.h"
#include "devices/adapters/EmulatedDeviceStack.h"
#include "devices/list/IDeviceEnumerator.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/MacrosFeature.h"

#include <QTest>

using namespace MacrosTest;
using namespace Profiles;

namespace {

class OneDeviceEnumerator : public IDeviceEnumerator
{
    Q_OBJECT

public:
    QList<DeviceControllerPtr> devices(DevicesList::DeviceFilter filter) const override
    {
        return DevicesList::select(m_devices, filter);
    }
    QFuture<std::true_type> cleanup() override { return FutureUtils::makeCompletionFuture(); }

    void plug(const DeviceControllerPtr &dev)
    {
        emit devicePreAdded(dev);
        m_devices.append(dev);
        emit deviceAdded(dev);
        dev->setInitialized(true);
        emit deviceInitialized(dev);
    }

private:
    QList<DeviceControllerPtr> m_devices;
};

// The device's own record of its macros: names in its order. A list being
// rewritten may name ids whose names are not there yet.
QStringList storedNames(Tandem::TandemFacade *facade)
{
    QStringList names;
    Tandem::MacrosFeature *feature = facade->macrosFeature();
    for (const TD_Macros_MacroId id : TandemTest::resultOf(feature->getAllMacros())) {
        auto name = feature->getMacroName(id);
        if (!TandemTest::succeeds(name))
            return {u"(being written)"_qs};
        names << name.result();
    }
    return names;
}

QStringList names(const QList<Macro> &list)
{
    QStringList result;
    for (const Macro &m : list)
        result << m.name;
    return result;
}

} // namespace

class TestMacrosEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const DeviceManifest::ManifestStorage shipped(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        MacrosDataProvider::registerProviders(shipped.manifests());
    }

    void profileMacrosReachTheDevice()
    {
        EmulatedDeviceStack stack("kestrel");
        QVERIFY(stack.open());
        QCOMPARE(stack.protocol->status(), DeviceProtocol::IProtocol::Status::Ok);
        const auto feature = stack.feature<DeviceProtocol::IMacros>(DeviceManifest::FeatureId::Macros);
        QVERIFY(feature);
        const DeviceControllerPtr dev = DeviceController::create(stack.protocol);

        Collection collection;
        DevicesList list;
        OneDeviceEnumerator enumerator;
        list.addEnumerator(&enumerator);
        const auto apcm = std::make_shared<ActualizedProfileControllersManager>(&list, collection.manager);
        enumerator.plug(dev);
        const MacrosPropertyFactory factory(apcm);
        QVERIFY(factory.supportsProperty(dev->manifest()));

        const auto sub = collection.sub(collection.first(), dev);
        QCOMPARE(sub->maxMacrosCount(), 16);
        const QList<Macro> profile{macro(u"Type A"_qs, typeA, PlaybackMode::Repeat),
                                   macro(u"Recording"_qs, {press(Id::Key_B, 0)}),
                                   macro(u"Click"_qs, {click(Id::Key_MouseLeftButton, 0), unclick(Id::Key_MouseLeftButton, 0)},
                                         PlaybackMode::Hold)};
        sub->setMacros(profile);

        const auto actualizer = factory.createActualizer(dev);
        QVERIFY(actualizer);
        const QList<Macro> written{profile[0], profile[2]};
        QTRY_COMPARE(feature->macros(), written);
        QCOMPARE(storedNames(stack.protocol->facade()), names(written));

        // An edit of the list reaches the device as well.
        sub->renameMacro(profile[0].id, u"Typing"_qs);
        QTRY_COMPARE(storedNames(stack.protocol->facade()), (QStringList{u"Typing"_qs, u"Click"_qs}));

        // The device now agrees with the profile; another profile differs
        // until it takes the device's macros.
        const auto resolver = factory.createResolver(dev);
        QVERIFY(!resolver->hasConflict(*collection.manager->profile(collection.first())));
        const Global::ProfileId other = collection.create(u"Other"_qs);
        collection.sub(other, dev)->setMacros({macro(u"Else"_qs)});
        QVERIFY(resolver->hasConflict(*collection.manager->profile(other)));
        resolver->importFromDevice(*collection.manager->profile(other));
        QCOMPARE(names(collection.sub(other, dev)->macros()), (QStringList{u"Typing"_qs, u"Click"_qs}));
        QVERIFY(!resolver->hasConflict(*collection.manager->profile(other)));

        // Another applied profile: its list replaces the device's.
        collection.sub(other, dev)->setMacros({macro(u"Only"_qs)});
        collection.manager->activate(other);
        QTRY_COMPARE(storedNames(stack.protocol->facade()), QStringList{u"Only"_qs});
    }
};

QTEST_GUILESS_MAIN(TestMacrosEndToEnd)
#include "tst_macros_endtoend.moc"
