// The Tandem protocol base: the feature registry, the layouts, the summary
// line and how a protocol prints.

#include "TandemFixtures.h"
#include "TandemStubs.h"
#include "common/DeathTest.h"
#include "devices/tandem/TandemIdsMapper.h"
#include "protocol/facade/TandemFacade.h"

#include <QTest>

using DeviceManifest::FeatureId;
namespace Layout = DeviceProtocol::DeviceLayout;
using namespace TandemFixtures;

namespace {

QString printed(const std::shared_ptr<ITandemProtocol> &protocol)
{
    QString text;
    QDebug(&text) << protocol << QStringLiteral("after");
    return text.trimmed();
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"sameIdTwice",
         [] {
             auto protocol = std::make_shared<StubTandemProtocol>(manifest());
             protocol->addFeature(std::make_shared<StubFeature>(protocol, FeatureId::DeviceInfo, "One"));
             protocol->addFeature(std::make_shared<StubFeature>(protocol, FeatureId::DeviceInfo, "Two"));
         }},
        {"emptyFeature",
         [] { std::make_shared<StubTandemProtocol>(manifest())->addFeature(nullptr); }},
    };
    return cases;
}

// A feature with one write under way that never ends.
class HeldWrite : public DeviceProtocol::IFeature
{
public:
    using IFeature::IFeature;
    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Macros; }
    QString name() const override { return QStringLiteral("HeldWrite"); }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QFuture<std::true_type> finishWrites() override { return m_write.future(); }
    QStringList unfinishedWrites() const override { return {QStringLiteral("held")}; }

private:
    QFutureInterface<std::true_type> m_write {QFutureInterfaceBase::Started};
};

} // namespace

class TandemProtocolBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void freshProtocol();
    void registry();
    void layouts();
    void infoString_data();
    void infoString();
    void debugOutput();
    void brokenInvariants_data();
    void brokenInvariants();
    void startContextEndsFirst();
};

void TandemProtocolBaseTest::freshProtocol()
{
    auto protocol = std::make_shared<StubTandemProtocol>(manifest());
    for (int id = int(FeatureId::Enumeration); id <= int(FeatureId::Hub); ++id) {
        QVERIFY(!protocol->hasFeature(FeatureId(id)));
        QVERIFY(!protocol->feature(FeatureId(id)));
    }
    QCOMPARE(protocol->physicalLayout(), Layout::PhysicalLayout::Unspecified);
    QCOMPARE(protocol->visualLayout(), Layout::VisualLayout::Unspecified);
    QVERIFY(protocol->facade());
    QCOMPARE(protocol->transport(), protocol->facade()->transport().get());
    QVERIFY(protocol->idsMapper()->isEmpty());
    QCOMPARE(protocol->status(), DeviceProtocol::IProtocol::Status::Uninitialized);
}

void TandemProtocolBaseTest::registry()
{
    auto protocol = std::make_shared<StubTandemProtocol>(manifest());
    auto feature = std::make_shared<StubFeature>(protocol, FeatureId::Battery, QStringLiteral("Battery"));
    protocol->addFeature(feature);
    QVERIFY(protocol->hasFeature(FeatureId::Battery));
    QCOMPARE(protocol->feature(FeatureId::Battery), std::shared_ptr<DeviceProtocol::IFeature>(feature));
    QCOMPARE(std::as_const(*protocol).feature(FeatureId::Battery), std::shared_ptr<const DeviceProtocol::IFeature>(feature));

    // The adapter outlives its protocol; the protocol stack does not.
    QPointer<Tandem::TandemFacade> facade = protocol->facade();
    std::weak_ptr<StubTandemProtocol> weak = protocol;
    protocol.reset();
    QVERIFY(weak.expired());
    QVERIFY(!facade);
    QCOMPARE(feature->name(), QStringLiteral("Battery"));
    QVERIFY(!feature->protocol());
}

void TandemProtocolBaseTest::layouts()
{
    auto protocol = std::make_shared<StubTandemProtocol>(manifest());
    protocol->setVisualLayout(Layout::VisualLayout::FR);
    protocol->setPhysicalLayout(Layout::PhysicalLayout::JIS);
    QCOMPARE(protocol->visualLayout(), Layout::VisualLayout::FR);
    QCOMPARE(protocol->physicalLayout(), Layout::PhysicalLayout::JIS);
    protocol->setVisualLayout(std::nullopt);
    QCOMPARE(protocol->visualLayout(), Layout::VisualLayout::Unspecified);
    QCOMPARE(protocol->physicalLayout(), Layout::PhysicalLayout::JIS);
}

void TandemProtocolBaseTest::infoString_data()
{
    QTest::addColumn<QVersionNumber>("version");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<std::optional<Layout::VisualLayout>>("visual");
    QTest::addColumn<std::optional<Layout::PhysicalLayout>>("physical");
    QTest::addColumn<QString>("text");

    QTest::newRow("visual only") << QVersionNumber(1, 0, 7) << QString() << std::optional(Layout::VisualLayout::DE)
                                 << std::optional<Layout::PhysicalLayout>() << "Main MCU v1.0.7; DE";
    QTest::newRow("everything") << QVersionNumber(1, 2, 3) << "KB1" << std::optional(Layout::VisualLayout::US)
                                << std::optional(Layout::PhysicalLayout::ANSI)
                                << "Main MCU v1.2.3; SN \"KB1\"; US(ANSI)";
    QTest::newRow("nothing known") << QVersionNumber() << QString() << std::optional<Layout::VisualLayout>()
                                   << std::optional<Layout::PhysicalLayout>() << "Main MCU v; ";
    QTest::newRow("physical only") << QVersionNumber(2, 0, 0) << "" << std::optional<Layout::VisualLayout>()
                                   << std::optional(Layout::PhysicalLayout::ISO) << "Main MCU v2.0.0; (ISO)";
}

void TandemProtocolBaseTest::infoString()
{
    QFETCH(QVersionNumber, version);
    QFETCH(QString, serial);
    QFETCH(std::optional<Layout::VisualLayout>, visual);
    QFETCH(std::optional<Layout::PhysicalLayout>, physical);
    QFETCH(QString, text);

    auto protocol = std::make_shared<StubTandemProtocol>(manifest());
    if (!version.isNull())
        protocol->setMainMcuFwVersion(version);
    if (!serial.isNull())
        protocol->setSerialNumber(serial);
    protocol->setVisualLayout(visual);
    protocol->setPhysicalLayout(physical);
    QCOMPARE(protocol->infoString(), text);
}

void TandemProtocolBaseTest::debugOutput()
{
    QCOMPARE(printed(nullptr), QStringLiteral("ITandemProtocol(null) \"after\""));
    auto protocol = std::make_shared<StubTandemProtocol>(manifest(QStringLiteral("M")),
                                                         QUuid(QStringLiteral("{1a2b3c4d-0000-0000-0000-000000000000}")));
    // The stream's own quoting is back afterwards.
    QCOMPARE(printed(protocol), QStringLiteral("ITandemProtocol(M {1a2b3c4d}) \"after\""));
}

void TandemProtocolBaseTest::brokenInvariants_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("expression");
    QTest::newRow("same id twice") << "sameIdTwice" << "!hasFeature(feature->id())";
    QTest::newRow("empty feature") << "emptyFeature" << "feature";
}

void TandemProtocolBaseTest::brokenInvariants()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, expression);
    QString output;
    QVERIFY2(DeathTest::dies(deathCase, QStringLiteral("NV_ASSERT %1 failed").arg(expression), &output),
             qPrintable(output));
}

// The start's context is the first thing the teardown ends: what waits on it
// never runs there, not even what the teardown's own ends would let go (the
// writes' waiters are let go further on).
void TandemProtocolBaseTest::startContextEndsFirst()
{
    auto protocol = std::make_shared<StubTandemProtocol>(manifest());
    protocol->addFeature(std::make_shared<HeldWrite>(protocol));
    bool ran = false;
    const auto waited = FutureUtils::then(protocol->finishWrites(), protocol->untilTeardown(), [&ran](std::true_type) {
        ran = true;
        return std::true_type {};
    });
    protocol.reset();
    QVERIFY(waited.isCanceled());
    QVERIFY(!ran);
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TandemProtocolBaseTest, deathCases)

#include "tst_tandemprotocolbase.moc"
