// The dark-mode watcher over the desktop portal's colour scheme, against a
// fake portal on a private bus: what counts as dark, what falls back to
// light, and one signal per change.

#include "platform/PortalColorScheme.h"
#include "platform/PrivateBus.h"
#include "ui/tray/DarkModeWatcher.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using Platform::PortalColorScheme;
using Ui::Tray::DarkModeWatcher;

namespace {

// The portal's settings interface with one stored value.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    QVariant value;            // none: the setting is not there
    bool wrapTwice = true;     // as Read answers: a variant in a variant

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (nameSpace != QLatin1String(PortalColorScheme::appearance)
            || key != QLatin1String(PortalColorScheme::colorScheme) || !value.isValid()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Not found"));
            return {};
        }
        if (!wrapTwice)
            return QDBusVariant(value);
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    }
};

} // namespace

class TestDarkModeWatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstValue_data();
    void firstValue();
    void oneSignalPerChange();
    void noBusIsLight();

private:
    // The portal on a connection of its own, as another process would be.
    void publish(FakePortal &portal, const QString &name)
    {
        m_portalBus = m_bus.connect(name);
        QVERIFY(m_portalBus.registerObject(QLatin1String(PortalColorScheme::path), &portal,
                                           QDBusConnection::ExportAllSlots));
        QVERIFY(m_portalBus.registerService(QLatin1String(PortalColorScheme::service)));
    }
    void unpublish()
    {
        m_portalBus.unregisterService(QLatin1String(PortalColorScheme::service));
        m_portalBus.unregisterObject(QLatin1String(PortalColorScheme::path));
    }
    void changeSetting(const QString &nameSpace, const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(PortalColorScheme::path),
                                                         QLatin1String(PortalColorScheme::interface),
                                                         QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        QVERIFY(m_portalBus.send(signal));
    }

    PrivateBus m_bus;
    QDBusConnection m_portalBus{QString()};
    int m_connections = 0;
};

void TestDarkModeWatcher::initTestCase()
{
    QVERIFY2(m_bus.isRunning(), "no private dbus-daemon");
}

void TestDarkModeWatcher::firstValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("wrapTwice");
    QTest::addColumn<bool>("portal");
    QTest::addColumn<bool>("dark");

    QTest::newRow("prefers dark") << QVariant(1u) << true << true << true;
    QTest::newRow("prefers dark, wrapped once") << QVariant(1u) << false << true << true;
    QTest::newRow("no preference") << QVariant(0u) << true << true << false;
    QTest::newRow("prefers light") << QVariant(2u) << true << true << false;
    QTest::newRow("unknown number") << QVariant(7u) << true << true << false;
    QTest::newRow("1 as int32") << QVariant(1) << true << true << false;
    QTest::newRow("1 as text") << QVariant(QStringLiteral("1")) << true << true << false;
    QTest::newRow("1 as boolean") << QVariant(true) << true << true << false;
    QTest::newRow("no such setting") << QVariant() << true << true << false;
    QTest::newRow("no portal") << QVariant(1u) << true << false << false;
}

void TestDarkModeWatcher::firstValue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, wrapTwice);
    QFETCH(bool, portal);
    QFETCH(bool, dark);

    FakePortal fake;
    fake.value = value;
    fake.wrapTwice = wrapTwice;
    if (portal)
        publish(fake, QStringLiteral("portal-%1").arg(++m_connections));
    auto source = std::make_shared<PortalColorScheme>(m_bus.connect(QStringLiteral("watcher-%1").arg(++m_connections)));
    QSignalSpy read(source.get(), &Platform::IColorSchemeSource::darkModeRead);
    DarkModeWatcher watcher(source);
    QSignalSpy changed(&watcher, &DarkModeWatcher::isDarkModeEnabledChanged);
    // Light until the portal has answered: construction never waits for it.
    QVERIFY(!watcher.isDarkModeEnabled());
    QVERIFY(read.wait(5000));
    QCOMPARE(read.size(), 1);
    QCOMPARE(watcher.isDarkModeEnabled(), dark);
    QCOMPARE(changed.size(), dark ? 1 : 0);
    if (portal)
        unpublish();
}

void TestDarkModeWatcher::oneSignalPerChange()
{
    FakePortal fake;
    fake.value = 0u;
    publish(fake, QStringLiteral("portal-changes"));
    auto source = std::make_shared<PortalColorScheme>(m_bus.connect(QStringLiteral("watcher-changes")));
    QSignalSpy read(source.get(), &Platform::IColorSchemeSource::darkModeRead);
    DarkModeWatcher watcher(source);
    QSignalSpy changed(&watcher, &DarkModeWatcher::isDarkModeEnabledChanged);
    QVERIFY(read.wait(5000));
    QVERIFY(!watcher.isDarkModeEnabled());

    const QString appearance = QLatin1String(PortalColorScheme::appearance);
    const QString colorScheme = QLatin1String(PortalColorScheme::colorScheme);
    changeSetting(appearance, colorScheme, 1u);
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.takeFirst().at(0).toBool(), true);
    QVERIFY(watcher.isDarkModeEnabled());

    // None of these changes the mode; the last change shows they have all
    // been seen, in the order they were sent.
    changeSetting(appearance, colorScheme, 1u);
    changeSetting(appearance, QStringLiteral("accent-color"), 0u);
    changeSetting(QStringLiteral("org.gnome.desktop.interface"), colorScheme, 0u);
    changeSetting(appearance, QStringLiteral("Color-Scheme"), 0u);
    read.clear();
    changeSetting(appearance, colorScheme, 2u);
    QVERIFY(changed.wait(5000));
    QCOMPARE(read.size(), 2);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.takeFirst().at(0).toBool(), false);
    QVERIFY(!watcher.isDarkModeEnabled());

    // Another type is light too, and light is what it already is.
    changeSetting(appearance, colorScheme, QVariant(1));
    changeSetting(appearance, colorScheme, 1u);
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.size(), 1);
    unpublish();
}

void TestDarkModeWatcher::noBusIsLight()
{
    auto source = std::make_shared<PortalColorScheme>(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")));
    QSignalSpy read(source.get(), &Platform::IColorSchemeSource::darkModeRead);
    DarkModeWatcher watcher(source);
    QCOMPARE(read.size(), 1);
    QVERIFY(!watcher.isDarkModeEnabled());
}

QTEST_GUILESS_MAIN(TestDarkModeWatcher)
#include "tst_darkmodewatcher.moc"
