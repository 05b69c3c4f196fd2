// The product predicates and the firmware-version decoding of the workarounds.

#include "devices/tandem/TandemWorkarounds.h"

#include <QTest>

class TandemWorkaroundsTest : public QObject
{
    Q_OBJECT

private slots:
    void modelNames_data();
    void modelNames();
    void earlyFalconFirmware_data();
    void earlyFalconFirmware();
    void firmwareVersions_data();
    void firmwareVersions();
};

void TandemWorkaroundsTest::modelNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("arc");
    QTest::addColumn<bool>("even");
    QTest::addColumn<bool>("merlin");

    QTest::newRow("Falcon Arc") << "Falcon Arc" << true << false << false;
    QTest::newRow("Falcon Even") << "Falcon Even" << false << true << false;
    QTest::newRow("Merlin") << "Merlin" << false << false << true;
    QTest::newRow("lower case") << "falcon arc" << false << false << false;
    QTest::newRow("trailing blank") << "Falcon Arc " << false << false << false;
    QTest::newRow("first word") << "Falcon" << false << false << false;
    QTest::newRow("prefix of Merlin") << "Merli" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
}

void TandemWorkaroundsTest::modelNames()
{
    QFETCH(QString, name);
    QFETCH(bool, arc);
    QFETCH(bool, even);
    QFETCH(bool, merlin);

    QCOMPARE(TandemWorkarounds::isFalconArc(name), arc);
    QCOMPARE(TandemWorkarounds::isFalconEven(name), even);
    QCOMPARE(TandemWorkarounds::isFalconMouse(name), arc || even);
    QCOMPARE(TandemWorkarounds::isMerlin(name), merlin);
}

void TandemWorkaroundsTest::earlyFalconFirmware_data()
{
    QTest::addColumn<QVersionNumber>("version");
    QTest::addColumn<bool>("early");

    QTest::newRow("0.65.0") << QVersionNumber(0, 65, 0) << true;
    QTest::newRow("0.65") << QVersionNumber(0, 65) << true;
    QTest::newRow("0.64.99") << QVersionNumber(0, 64, 99) << true;
    QTest::newRow("0.9") << QVersionNumber(0, 9) << true;
    QTest::newRow("empty") << QVersionNumber() << true;
    QTest::newRow("0.65.1") << QVersionNumber(0, 65, 1) << false;
    QTest::newRow("0.65.0.1") << QVersionNumber({0, 65, 0, 1}) << false;
    QTest::newRow("0.66.0") << QVersionNumber(0, 66, 0) << false;
    QTest::newRow("1.0.0") << QVersionNumber(1, 0, 0) << false;
}

void TandemWorkaroundsTest::earlyFalconFirmware()
{
    QFETCH(QVersionNumber, version);
    QFETCH(bool, early);

    QCOMPARE(TandemWorkarounds::isEarlyFalconFw(version), early);
    // Only the Falcon mice get the option, and only with early firmware.
    QCOMPARE(TandemWorkarounds::facadeOptions(QStringLiteral("Falcon Even"), version), early ? 2u : 0u);
    QCOMPARE(TandemWorkarounds::facadeOptions(QStringLiteral("Kestrel"), version), 0u);
}

void TandemWorkaroundsTest::firmwareVersions_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<quint32>("bcd");
    QTest::addColumn<std::optional<QVersionNumber>>("version");

    QTest::newRow("plain BCD") << "Merlin" << 0x01020003u << std::optional(QVersionNumber(1, 2, 3));
    QTest::newRow("four-digit build") << "Merlin" << 0x00651234u << std::optional(QVersionNumber(0, 65, 1234));
    QTest::newRow("Kestrel 1.10") << "Kestrel" << 0x010A0000u << std::optional(QVersionNumber(1, 10, 0));
    QTest::newRow("Kestrel 1.11") << "Kestrel" << 0x010B0000u << std::optional(QVersionNumber(1, 11, 0));
    QTest::newRow("Kestrel other non-BCD") << "Kestrel" << 0x010C0000u << std::optional<QVersionNumber>();
    QTest::newRow("another model, same word") << "Merlin" << 0x010A0000u << std::optional<QVersionNumber>();
}

void TandemWorkaroundsTest::firmwareVersions()
{
    QFETCH(QString, model);
    QFETCH(quint32, bcd);
    QFETCH(std::optional<QVersionNumber>, version);

    QCOMPARE(TandemWorkarounds::fwVersion(model, bcd), version);
}

QTEST_GUILESS_MAIN(TandemWorkaroundsTest)
#include "tst_tandemworkarounds.moc"
