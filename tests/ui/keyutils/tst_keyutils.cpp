#include "keys/ids/DeviceKey.h"
#include "ui/keyutils/KeyUtils.h"

#include <QtTest>

using DeviceKey::Id;

class TestKeyUtils : public QObject
{
    Q_OBJECT

private slots:
    void isValidKey_data();
    void isValidKey();
};

void TestKeyUtils::isValidKey_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Key_Escape") << QVariant::fromValue(Id::Key_Escape) << true;
    QTest::newRow("None") << QVariant::fromValue(Id::None) << false;
    QTest::newRow("Led_NumpadRight11") << QVariant::fromValue(Id::Led_NumpadRight11) << true;
    // No range check: any value but None converts to a key.
    QTest::newRow("unnamed value") << QVariant::fromValue(Id(400)) << true;
    QTest::newRow("invalid") << QVariant() << false;
    QTest::newRow("null string") << QVariant(QString()) << false;
    QTest::newRow("int 1") << QVariant(1) << true;
    QTest::newRow("int 0") << QVariant(0) << false;
    QTest::newRow("double 2") << QVariant(2.0) << true;
    QTest::newRow("name") << QVariant(QStringLiteral("Key_Escape")) << true;
    QTest::newRow("unknown name") << QVariant(QStringLiteral("Key_Nothing")) << false;
    QTest::newRow("point") << QVariant(QPoint(1, 2)) << false;
}

void TestKeyUtils::isValidKey()
{
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    const Ui::KeyUtils utils;
    QCOMPARE(utils.isValidKey(value), valid);
}

QTEST_GUILESS_MAIN(TestKeyUtils)
#include "tst_keyutils.moc"
