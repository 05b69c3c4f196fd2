#include "translations/Translations.h"
#include "ui/qmlenums/EnumHelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QMetaType>
#include <QTest>
#include <QTranslator>

using namespace Ui;
namespace Dev = DeviceProtocol;

class tst_QmlEnums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaTypesByName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QMetaType>("type");
        QTest::newRow("DeviceType") << QByteArray("Ui::DeviceType::EnumType") << QMetaType::fromType<DeviceTypeEnum>();
        QTest::newRow("DeviceSubscreen") << QByteArray("Ui::DeviceSubscreen::EnumType")
                                         << QMetaType::fromType<DeviceSubscreenEnum>();
        QTest::newRow("DeviceStatus") << QByteArray("Ui::DeviceStatus::EnumType")
                                      << QMetaType::fromType<DeviceStatus::EnumType>();
        QTest::newRow("Charging") << QByteArray("Ui::DeviceBatteryChargingState::EnumType")
                                  << QMetaType::fromType<DeviceBatteryChargingStateEnum>();
        QTest::newRow("AppScreen") << QByteArray("Ui::AppScreen::EnumType") << QMetaType::fromType<AppScreenEnum>();
        QTest::newRow("AppScreenOverlay") << QByteArray("Ui::AppScreenOverlay::EnumValue")
                                          << QMetaType::fromType<AppScreenOverlayEnum>();
    }

    // Known by name before anything asked for them: queued signals and
    // roles find the types by the names moc writes.
    void metaTypesByName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QMetaType, type);
        QCOMPARE(QMetaType::fromName(name), type);
        QCOMPARE(type.sizeOf(), 4);
        QVERIFY(type.flags().testFlag(QMetaType::IsEnumeration));
    }

    void streamsAsPlainInt32()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::BigEndian);
            out << QVariant::fromValue(DeviceType::Dongle).value<DeviceTypeEnum>();
        }
        QCOMPARE(bytes, QByteArray::fromHex("00000008"));
        QDataStream in(bytes);
        DeviceTypeEnum back = DeviceType::None;
        in >> back;
        QCOMPARE(back, DeviceType::Dongle);

        // Through a variant as a model role would carry it.
        QByteArray viaVariant;
        {
            QDataStream out(&viaVariant, QIODevice::WriteOnly);
            QVERIFY(QMetaType::fromType<DeviceTypeEnum>().save(out, &back));
        }
        QCOMPARE(viaVariant, QByteArray::fromHex("00000008"));
        QCOMPARE(QVariant::fromValue(DeviceType::Keyboard), QVariant::fromValue(DeviceType::Keyboard));
        QVERIFY(DeviceStatus::Ok < DeviceStatus::Busy);
    }

    void conversions()
    {
        const std::pair<Dev::DeviceInfo::DeviceType, DeviceTypeEnum> types[] = {
            {Dev::DeviceInfo::DeviceType::Keyboard, DeviceType::Keyboard},
            {Dev::DeviceInfo::DeviceType::Mouse, DeviceType::Mouse},
            {Dev::DeviceInfo::DeviceType::AirCooler, DeviceType::AirCooler},
            {Dev::DeviceInfo::DeviceType::Case, DeviceType::Case},
            {Dev::DeviceInfo::DeviceType::Fan, DeviceType::Fan},
            {Dev::DeviceInfo::DeviceType::PSU, DeviceType::Psu},
            {Dev::DeviceInfo::DeviceType::Pump, DeviceType::Pump},
            {Dev::DeviceInfo::DeviceType::Dongle, DeviceType::Dongle},
        };
        for (const auto &[from, to] : types)
            QCOMPARE(toDeviceType(from), to);
        QCOMPARE(int(toDeviceType(Dev::DeviceInfo::DeviceType::PSU)), 4);
        QCOMPARE(int(toDeviceType(Dev::DeviceInfo::DeviceType::AirCooler)), 6);

        using Item = Dev::DeviceInfo::DeviceSettingMenuItem;
        const std::pair<Item, DeviceSubscreenEnum> subscreens[] = {
            {Item::Illumination, DeviceSubscreen::Illumination},
            {Item::KeyBindings, DeviceSubscreen::KeyBindings},
            {Item::MediaDock, DeviceSubscreen::MediaDock},
            {Item::ProductSettings, DeviceSubscreen::ProductSettings},
            {Item::DPI, DeviceSubscreen::Dpi},
        };
        for (const auto &[from, to] : subscreens) {
            QVERIFY(hasSubscreen(from));
            QCOMPARE(toDeviceSubscreen(from), to);
        }
        QVERIFY(!hasSubscreen(Item::Settings));

        // Same numbers on both sides.
        for (int value = 0; value <= 7; ++value)
            QCOMPARE(int(toDeviceStatus(Dev::IProtocol::Status(value))), value);
        for (int value = 0; value <= 3; ++value)
            QCOMPARE(int(toDeviceBatteryChargingState(Dev::Battery::ChargingState(value))), value);
    }

    void icons()
    {
        const QString settings = QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/device_settings/");
        const QString devices = QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/devices/");
        QCOMPARE(settings.size(), 50);
        QCOMPARE(devices.size(), 42);
        const std::pair<DeviceSubscreenEnum, const char *> subscreens[] = {
            {DeviceSubscreen::Illumination, "illumination.svg"}, {DeviceSubscreen::KeyBindings, "key-bindings.svg"},
            {DeviceSubscreen::MediaDock, "media-dock.svg"},      {DeviceSubscreen::Dpi, "dpi.svg"},
            {DeviceSubscreen::ProductSettings, "settings.svg"},
        };
        for (const auto &[value, file] : subscreens)
            QCOMPARE(subscreenIconSource(value), settings + QLatin1String(file));
        const std::pair<DeviceTypeEnum, const char *> types[] = {
            {DeviceType::Keyboard, "keyboard.svg"}, {DeviceType::Mouse, "mouse.svg"},
            {DeviceType::Case, "case.svg"},         {DeviceType::Psu, "psu.svg"},
            {DeviceType::Pump, "pump.svg"},         {DeviceType::AirCooler, "cooler.svg"},
            {DeviceType::Fan, "fan.svg"},           {DeviceType::Dongle, "dongle.svg"},
        };
        for (const auto &[value, file] : types)
            QCOMPARE(deviceTypeIconSource(value), devices + QLatin1String(file));
        // The stored text is handed out, not built again.
        QVERIFY(deviceTypeIconSource(DeviceType::Fan).isSharedWith(deviceTypeIconSource(DeviceType::Fan)));
    }

    void names_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("subscreens");
        // None, Keyboard, Mouse, Case, Psu, Pump, AirCooler, Fan, Dongle;
        // None, Illumination, KeyBindings, MediaDock, Dpi, ProductSettings.
        QTest::newRow("en") << "en"
                            << QStringList{"None", "Keyboard", "Mouse", "Case", "PSU", "Pump", "Air cooler", "Fan",
                                           "Dongle"}
                            << QStringList{"None", "Illumination", "Key binding", "Media dock", "DPI",
                                           "Product settings"};
        QTest::newRow("de") << "de"
                            << QStringList{"None", "Tastatur", "Maus", "Gehäuse", "Netzteil", "Pumpe", "Air cooler",
                                           "Lüfter", "Dongle"}
                            << QStringList{"None", "Beleuchtung", "Tastenbelegung", "Media Dock", "DPI",
                                           "Produkteinstellungen"};
        QTest::newRow("fr") << "fr"
                            << QStringList{"None", "Clavier", "Souris", "Boîtier", "Alimentation", "Pompe",
                                           "Air cooler", "Ventilateur", "Dongle"}
                            << QStringList{"None", "Éclairage", "Affectation des touches", "Module multimédia", "DPI",
                                           "Paramètres du produit"};
    }

    // Each call reads the translators installed at that moment, so the same
    // process shows a switch of language at the next ask.
    void names()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, types);
        QFETCH(QStringList, subscreens);
        QTranslator translator;
        QVERIFY(Translations::loadCatalogue(translator, QLocale(language)));
        // The English catalogue has no translations: Qt refuses to install an
        // empty one, and the source texts show.
        QCoreApplication::installTranslator(&translator);
        for (int value = 0; value < types.size(); ++value)
            QCOMPARE(NamesProvider::deviceTypeName(DeviceTypeEnum(value)), types.at(value));
        for (int value = 0; value < subscreens.size(); ++value)
            QCOMPARE(NamesProvider::subscreenName(DeviceSubscreenEnum(value)), subscreens.at(value));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(NamesProvider::subscreenName(DeviceSubscreen::KeyBindings), QStringLiteral("Key binding"));
    }
};

QTEST_GUILESS_MAIN(tst_QmlEnums)
#include "tst_qmlenums.moc"
