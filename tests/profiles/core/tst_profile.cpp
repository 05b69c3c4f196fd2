#include "profiles/core/common/FakeProperties.h"

#include "profiles/core/Profile.h"

#include <QSignalSpy>
#include <QTest>

using namespace Profiles;

class TestProfile : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = ProfileFakes::makeProvider();

    ProfilePtr make() { return std::make_shared<Profile>(provider); }

    // Every signal of the profile, in order, as text.
    struct Recorder
    {
        QStringList log;
        QObject context;
        explicit Recorder(Profile &p)
        {
            QObject::connect(&p, &Profile::changed, &context, [this] { log << QStringLiteral("changed"); });
            QObject::connect(&p, &Profile::nameChanged, &context, [this](const QString &n) { log << u"name:"_qs + n; });
            QObject::connect(&p, &Profile::linkedAppPathChanged, &context, [this](const QUrl &u) { log << u"link:"_qs + u.toString(); });
            QObject::connect(&p, &Profile::deviceDisabledChanged, &context, [this, &p](const QString &s, bool d) {
                log << u"device:%1:%2:%3"_qs.arg(s).arg(d).arg(p.isDeviceDisabled(s));
            });
        }
    };

private slots:
    void setters_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("same name") << 0 << QStringList();
        QTest::newRow("name differing in case") << 1 << QStringList{u"name:work"_qs, u"changed"_qs};
        QTest::newRow("empty link on unlinked") << 2 << QStringList();
        QTest::newRow("disable twice") << 3 << QStringList{u"device:a:1:1"_qs, u"changed"_qs};
        QTest::newRow("enable missing") << 4 << QStringList();
        QTest::newRow("enable all") << 5 << QStringList{u"device:a:0:0"_qs, u"device:b:0:0"_qs, u"changed"_qs};
    }

    void setters()
    {
        QFETCH(int, step);
        QFETCH(QStringList, expected);
        const ProfilePtr p = make();
        p->setName(u"Work"_qs);
        if (step == 5) {
            p->setDeviceDisabled(u"a"_qs, true);
            p->setDeviceDisabled(u"b"_qs, true);
        }
        Recorder recorder(*p);
        switch (step) {
        case 0: p->setName(u"Work"_qs); break;
        case 1: p->setName(u"work"_qs); break;
        case 2: p->setLinkedAppPath(QUrl()); break;
        case 3: p->setDeviceDisabled(u"a"_qs, true); p->setDeviceDisabled(u"a"_qs, true); break;
        case 4: p->setDeviceDisabled(u"zz"_qs, false); break;
        case 5: p->enableAllDevices(); break;
        }
        QStringList log = recorder.log;
        if (step == 5)
            std::sort(log.begin(), log.end() - 1);
        QCOMPARE(log, expected);
    }

    void resetFoldsChangesIntoOne()
    {
        const ProfilePtr p = make();
        p->setName(u"Profile 1"_qs);
        const auto lighting = p->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest());
        const auto dpi = p->subproperty<ProfileFakes::DpiProperty>(ProfileFakes::manifest());
        {
            Recorder idle(*p);
            p->reset(u"Profile 1"_qs);
            QCOMPARE(idle.log, QStringList());
        }
        lighting->setLevel(4);
        dpi->setLevel(2);
        p->setLinkedAppPath(QUrl(u"file:///app"_qs));
        Recorder recorder(*p);
        p->reset(u"Profile 2"_qs);
        QCOMPARE(recorder.log, (QStringList{u"name:Profile 2"_qs, u"link:"_qs, u"changed"_qs}));
        QCOMPARE(lighting->level, 0);
        QCOMPARE(p->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest()), lighting);
        // The relays are back.
        recorder.log.clear();
        lighting->setLevel(1);
        QCOMPARE(recorder.log, QStringList{u"changed"_qs});
    }

    void propertiesAreMadeOnceAndRelayed()
    {
        const ProfilePtr p = make();
        auto factory = std::static_pointer_cast<ProfileFakes::Factory<ProfileFakes::LightingProperty>>(provider->factory(typeid(ProfileFakes::LightingProperty)));
        const int before = factory->created;
        QSignalSpy changed(p.get(), &Profile::changed);
        QVERIFY(p->supportsProperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest()));
        QVERIFY(!p->supportsProperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest(u"Unsupported"_qs)));
        QVERIFY(!p->findProperty(typeid(ProfileFakes::LightingProperty)));
        const auto first = p->property<ProfileFakes::LightingProperty>(ProfileFakes::manifest());
        const auto second = p->property<ProfileFakes::LightingProperty>(ProfileFakes::manifest(u"Unsupported"_qs));
        QCOMPARE(first, second);
        QCOMPARE(factory->created, before + 1);
        QCOMPARE(changed.count(), 0);
        p->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->setLevel(5);
        QCOMPARE(changed.count(), 1);
        QVERIFY(p->property<ProfileFakes::DpiProperty>(ProfileFakes::manifest()));
    }

    void cloneIsIndependent()
    {
        const ProfilePtr source = make();
        source->setName(u"Work"_qs);
        source->setDeviceDisabled(u"a"_qs, true);
        source->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->setLevel(6);
        QSignalSpy sourceChanged(source.get(), &Profile::changed);

        const ProfilePtr copy = source->clone(false);
        QVERIFY(copy->id() != source->id());
        QCOMPARE(source->clone(true)->id(), source->id());
        QCOMPARE(copy->name(), u"Work"_qs);
        QCOMPARE(copy->disabledDevices(), source->disabledDevices());
        const auto copied = copy->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest());
        QVERIFY(copied != source->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest()));
        QCOMPARE(copied->level, 6);

        QSignalSpy copyChanged(copy.get(), &Profile::changed);
        copied->setLevel(7);
        copy->setDeviceDisabled(u"b"_qs, true);
        QCOMPARE(copyChanged.count(), 2);
        QCOMPARE(sourceChanged.count(), 0);
        QCOMPARE(source->disabledDevices().size(), 1);
        QCOMPARE(source->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->level, 6);
    }

    void debugForm()
    {
        const ProfilePtr p = make();
        p->setName(u"Work"_qs);
        QString text;
        QDebug(&text) << p << ProfilePtr();
        QCOMPARE(text.trimmed(), u"Profile(Work, %1) Profile(null)"_qs.arg(p->id().toString(QUuid::WithoutBraces)));
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
