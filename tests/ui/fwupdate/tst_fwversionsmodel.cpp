// The firmware versions model under the item-model tester: names per MCU and
// device type, validity below 99.99.9999, the newer version only when it is
// newer, and its two properties announced only on a change.

#include "ui/fwupdate/FwVersionsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using FwUpdateUtils::McuUpdateInfo;
using McuType = FwUpdateUtils::McuTypeNs::McuType;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
using Model = Ui::FwUpdate::FwVersionsModel;

Q_DECLARE_METATYPE(FwUpdateUtils::McuUpdateInfo)

namespace {

McuUpdateInfo record(McuType mcu, const QString &current, std::optional<QString> available = {},
                     DeviceType type = DeviceType::Keyboard)
{
    McuUpdateInfo info;
    info.productName = QStringLiteral("Kestrel");
    info.deviceType = type;
    info.mcuType = mcu;
    info.current = QVersionNumber::fromString(current);
    if (available)
        info.available = QVersionNumber::fromString(*available);
    return info;
}

} // namespace

class TestFwVersionsModel : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void signalsOnlyOnChange();
};

void TestFwVersionsModel::rows_data()
{
    QTest::addColumn<McuUpdateInfo>("info");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("available");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("newer");

    QTest::newRow("keyboard newer") << record(McuType::Main, "1.2.0", "1.3.0") << "Keyboard" << "1.3.0" << true << true;
    QTest::newRow("mouse same") << record(McuType::Main, "1.2.0", "1.2.0", DeviceType::Mouse) << "Mouse" << "" << true
                                << false;
    QTest::newRow("dongle older") << record(McuType::Main, "1.2.0", "1.1.0", DeviceType::Dongle) << "Dongle" << "" << true
                                  << false;
    QTest::newRow("fan absent") << record(McuType::Main, "1.0", {}, DeviceType::Fan) << "" << "" << true << false;
    QTest::newRow("psu") << record(McuType::Main, "1.0", {}, DeviceType::PSU) << "" << "" << true << false;
    QTest::newRow("media dock of a mouse") << record(McuType::MediaModule, "2.0", {}, DeviceType::Mouse) << "Media Dock"
                                           << "" << true << false;
    QTest::newRow("numpad") << record(McuType::NumpadModule, "99.99.9998") << "Numpad" << "" << true << false;
    QTest::newRow("mark") << record(McuType::Main, "99.99.9999") << "Keyboard" << "" << false << false;
    QTest::newRow("above mark") << record(McuType::Main, "99.99.10000") << "Keyboard" << "" << false << false;
    QTest::newRow("99.100.0") << record(McuType::Main, "99.100.0") << "Keyboard" << "" << false << false;
    QTest::newRow("100.0.0") << record(McuType::Main, "100.0.0") << "Keyboard" << "" << false << false;
    QTest::newRow("four segments") << record(McuType::Main, "99.99.9999.1") << "Keyboard" << "" << false << false;
    QTest::newRow("invalid, newer offered") << record(McuType::Main, "100.0.0", "100.1.0") << "Keyboard" << "100.1.0"
                                            << false << true;
}

void TestFwVersionsModel::rows()
{
    QFETCH(McuUpdateInfo, info);
    QFETCH(QString, name);
    QFETCH(QString, available);
    QFETCH(bool, valid);
    QFETCH(bool, newer);

    Model model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setMcuUpdateInfo({info});
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.size(), 4);
    QCOMPARE(model.data(row, roles.key("mcuNameRole")).toString(), name);
    QCOMPARE(model.data(row, roles.key("currentMcuFwVersionRole")).toString(), info.current.toString());
    const QVariant availableText = model.data(row, roles.key("availableMcuFwVersionRole"));
    QCOMPARE(availableText.typeId(), QMetaType::QString);
    QCOMPARE(availableText.toString(), available);
    QCOMPARE(model.data(row, roles.key("mcuFwVersionValidRole")).toBool(), valid);
    QCOMPARE(model.newVersionAvailable(), newer);
    QVERIFY(!model.hasSeveralMcus());
    // Outside the four roles.
    QVERIFY(!model.data(row, Qt::UserRole - 1).isValid());
    QVERIFY(!model.data(row, Qt::UserRole + 4).isValid());
    QVERIFY(!model.data(row, Qt::DisplayRole).isValid());
}

void TestFwVersionsModel::signalsOnlyOnChange()
{
    Model model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy several(&model, &Model::hasSeveralMcusChanged);
    QSignalSpy newer(&model, &Model::newVersionAvailableChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setMcuUpdateInfo({});
    QCOMPARE(several.count(), 0);
    QCOMPARE(newer.count(), 0);
    QCOMPARE(resets.count(), 1);

    const QList<McuUpdateInfo> two {record(McuType::Main, "1.0", "1.1"), record(McuType::NumpadModule, "1.0")};
    model.setMcuUpdateInfo(two);
    QCOMPARE(several.count(), 1);
    QCOMPARE(newer.count(), 1);
    QVERIFY(model.hasSeveralMcus());
    QVERIFY(model.newVersionAvailable());

    // The same list again: a reset, nothing announced.
    model.setMcuUpdateInfo(two);
    QCOMPARE(resets.count(), 3);
    QCOMPARE(several.count(), 1);
    QCOMPARE(newer.count(), 1);

    // Two rows to three: still several.
    model.setMcuUpdateInfo(two + QList<McuUpdateInfo> {record(McuType::MediaModule, "1.0")});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(several.count(), 1);

    model.setMcuUpdateInfo({});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(several.count(), 2);
    QCOMPARE(newer.count(), 2);
    QVERIFY(!model.hasSeveralMcus());
    QVERIFY(!model.newVersionAvailable());
}

QTEST_GUILESS_MAIN(TestFwVersionsModel)
#include "tst_fwversionsmodel.moc"
