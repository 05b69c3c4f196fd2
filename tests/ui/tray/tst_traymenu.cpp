// The tray menu: where the popup goes, what the icon's activations do, its
// rows as the manager's requests that end it, what else closes it, its light
// and dark colours by pixels, a disabled Quit that neither highlights nor
// reacts, its texts following a change of language, and the same rows
// exported for a D-Bus notification area's host.

#include "platform/fake/FakeColorScheme.h"
#include "platform/fake/FakeTrayPresence.h"
#include "translations/Translations.h"
#include "ui/tray/DarkModeWatcher.h"
#include "ui/tray/TrayIcon.h"
#include "ui/tray/TrayManager.h"
#include "ui/tray/TrayMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <algorithm>

using Kind = Platform::ITrayPresence::Kind;
using Ui::Tray::TrayManager;
using Ui::Tray::TrayMenu;

namespace {

// Rows from the top: Open 0-31, Check for Updates 32-63, separator 64-67
// (its line at 65), Quit 68-99.
constexpr QPoint openRow(100, 16);
constexpr QPoint checkRow(100, 48);
constexpr QPoint quitRow(100, 84);
constexpr QPoint quitBackground(190, 84);
constexpr QPoint separatorLine(100, 65);
const QRect quitText(16, 75, 60, 17);

struct Colors
{
    QColor background;
    QColor hovered;   // the hover colour over the background
    QColor text;
    QColor disabledText;
    QColor separator;
};

const Colors light{QColor(0xFF, 0xFF, 0xFF), QColor(0xD9, 0xD9, 0xD9), QColor(0, 0, 0), QColor(0x92, 0x93, 0x95),
                   QColor(0xD9, 0xD9, 0xD9)};
const Colors dark{QColor(0x2C, 0x2E, 0x31), QColor(0x4B, 0x4D, 0x50), QColor(0xFF, 0xFF, 0xFF),
                  QColor(0x76, 0x77, 0x7A), QColor(0x76, 0x77, 0x7A)};

bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The pixel of the text that stands out most from the background: the full
// colour of the glyphs' stems.
QColor strongestInk(const QImage &image, const QRect &area, const QColor &background)
{
    QColor strongest = background;
    int distance = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int d = std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green())
                          + std::abs(pixel.blue() - background.blue());
            if (d > distance) {
                distance = d;
                strongest = pixel;
            }
        }
    }
    return strongest;
}

QString describe(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

class TestTrayMenu : public QObject
{
    Q_OBJECT

private slots:
    void menuPosition_data();
    void menuPosition();
    void activations();
    void rowsAreRequests();
    void dismissed_data();
    void dismissed();
    void quitEnabled();
    void colours_data();
    void colours();
    void followsTheLanguage();
    void exportedMenu_data();
    void exportedMenu();

private:
    struct Tray
    {
        std::shared_ptr<Platform::FakeColorScheme> scheme = std::make_shared<Platform::FakeColorScheme>();
        TrayManager manager{scheme};
        QQuickView &view() { return *manager.trayMenu()->menuView(); }
    };

    static bool showView(QQuickView &view)
    {
        view.setPosition(0, 0);
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }
};

void TestTrayMenu::menuPosition_data()
{
    QTest::addColumn<QRect>("iconRect");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("expected");

    const QRect full(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QPoint cursor(600, 700);
    QTest::newRow("bottom-right taskbar") << QRect(1800, 1050, 24, 24) << QList<QRect>{full} << cursor
                                          << QPoint(1716, 950);
    QTest::newRow("left of the right edge") << QRect(1500, 1050, 24, 24) << QList<QRect>{full} << cursor
                                            << QPoint(1500, 950);
    QTest::newRow("second screen, clamped to its edge")
        << QRect(3150, 994, 24, 24) << QList<QRect>{full, right} << cursor << QPoint(2996, 894);
    // No room above: below the icon, still whole on its screen.
    QTest::newRow("taskbar at the top") << QRect(1000, 0, 24, 24) << QList<QRect>{full} << cursor
                                        << QPoint(1000, 24);
    QTest::newRow("top-right corner") << QRect(1896, 0, 24, 24) << QList<QRect>{full} << cursor << QPoint(1716, 24);
    QTest::newRow("top of a screen above the first")
        << QRect(300, -1024, 24, 24) << QList<QRect>{full, QRect(0, -1024, 1280, 1024)} << cursor
        << QPoint(300, -1000);
    QTest::newRow("top of the second screen, at its right")
        << QRect(3176, 0, 24, 24) << QList<QRect>{full, right} << cursor << QPoint(2996, 24);
    QTest::newRow("panel at the left, icon at its top") << QRect(0, 0, 24, 24) << QList<QRect>{full} << cursor
                                                        << QPoint(0, 24);
    QTest::newRow("panel at the left, icon in the middle") << QRect(0, 528, 24, 24) << QList<QRect>{full} << cursor
                                                           << QPoint(0, 428);
    QTest::newRow("panel at the right, icon in the middle")
        << QRect(1896, 528, 24, 24) << QList<QRect>{full} << cursor << QPoint(1716, 428);
    // A screen lower than the popup and the icon together: its top edge.
    QTest::newRow("screen too low for either side") << QRect(100, 50, 24, 24) << QList<QRect>{QRect(0, 0, 800, 120)}
                                                    << cursor << QPoint(100, 20);
    QTest::newRow("no icon rectangle, cursor at the top") << QRect() << QList<QRect>{full} << QPoint(800, 0)
                                                          << QPoint(800, 1);
    QTest::newRow("across two screens") << QRect(1910, 500, 24, 24) << QList<QRect>{full, right} << cursor
                                        << QPoint(0, 0);
    QTest::newRow("on no screen") << QRect(5000, 500, 24, 24) << QList<QRect>{full} << cursor << QPoint(0, 0);
    QTest::newRow("icon on the screen's last pixel") << QRect(1896, 1056, 24, 24) << QList<QRect>{full} << cursor
                                                     << QPoint(1716, 956);
    // The panel gives no rectangle: the popup's bottom-left at the cursor.
    QTest::newRow("no icon rectangle") << QRect() << QList<QRect>{full} << cursor << QPoint(600, 600);
    QTest::newRow("no icon rectangle, cursor at the right")
        << QRect() << QList<QRect>{full} << QPoint(1900, 1079) << QPoint(1716, 979);
    QTest::newRow("no icon rectangle, cursor on the second screen")
        << QRect() << QList<QRect>{full, right} << QPoint(2000, 300) << QPoint(2000, 200);
    QTest::newRow("no icon rectangle, cursor off every screen")
        << QRect() << QList<QRect>{full} << QPoint(-5, 300) << QPoint(0, 0);
}

void TestTrayMenu::menuPosition()
{
    QFETCH(QRect, iconRect);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, expected);
    const QSize size(204, 100);
    const QPoint position = TrayMenu::menuPosition(size, iconRect, screens, cursor);
    QCOMPARE(position, expected);
    // Wherever the icon is, the popup lies whole on its screen and leaves
    // the icon uncovered.
    const QRect icon = iconRect.isNull() ? QRect(cursor, QSize(1, 1)) : iconRect;
    const auto holder = std::find_if(screens.begin(), screens.end(), [&](const QRect &s) { return s.contains(icon); });
    if (holder == screens.end() || holder->height() < size.height() + icon.height())
        return;
    const QRect popup(position, size);
    QVERIFY(holder->contains(popup));
    QVERIFY(!popup.intersects(icon));
}

void TestTrayMenu::activations()
{
    Tray tray;
    QQuickView &view = tray.view();
    QSignalSpy open(&tray.manager, &TrayManager::openRequested);
    QCOMPARE(view.size(), QSize(204, 100));
    QVERIFY(!view.isVisible());
    QCOMPARE(view.flags(), Qt::Popup | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    QSystemTrayIcon &icon = tray.manager.trayIcon()->systemTrayIcon();
    for (const auto reason : {QSystemTrayIcon::Unknown, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick})
        emit icon.activated(reason);
    QVERIFY(!view.isVisible());
    QCOMPARE(open.size(), 0);
    emit icon.activated(QSystemTrayIcon::Trigger);
    QCOMPARE(open.size(), 1);
    QVERIFY(!view.isVisible());
    emit icon.activated(QSystemTrayIcon::Context);
    QVERIFY(view.isVisible());
    QCOMPARE(view.size(), QSize(204, 100));
    // Placed again, still shown.
    emit icon.activated(QSystemTrayIcon::Context);
    QVERIFY(view.isVisible());
}

void TestTrayMenu::rowsAreRequests()
{
    Tray tray;
    QQuickView &view = tray.view();
    QSignalSpy open(&tray.manager, &TrayManager::openRequested);
    QSignalSpy check(&tray.manager, &TrayManager::checkForUpdatesRequested);
    QSignalSpy quit(&tray.manager, &TrayManager::quitRequested);
    QVERIFY(showView(view));
    QTest::mouseClick(&view, Qt::LeftButton, {}, separatorLine);
    QVERIFY(view.isVisible());
    // A chosen row ends the menu.
    for (const QPoint row : {openRow, checkRow, quitRow}) {
        QVERIFY(showView(view));
        QTest::mouseClick(&view, Qt::LeftButton, {}, row);
        QVERIFY(!view.isVisible());
    }
    QCOMPARE(open.size(), 1);
    QCOMPARE(check.size(), 1);
    QCOMPARE(quit.size(), 1);
}

// As every menu: Escape and a press beside it close it; other keys and a
// press on it do not.
void TestTrayMenu::dismissed_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape") << "Escape" << true;
    QTest::newRow("press beside it") << "press 300 50" << true;
    QTest::newRow("press above it") << "press 100 -20" << true;
    QTest::newRow("another key") << "A" << false;
    QTest::newRow("press on a row") << "press 100 16" << false;
}

void TestTrayMenu::dismissed()
{
    QFETCH(QString, input);
    QFETCH(bool, closes);
    Tray tray;
    QQuickView &view = tray.view();
    QSignalSpy open(&tray.manager, &TrayManager::openRequested);
    emit tray.manager.trayIcon()->systemTrayIcon().activated(QSystemTrayIcon::Context);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QStringList parts = input.split(QLatin1Char(' '));
    if (parts.first() == QLatin1String("press"))
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(parts.at(1).toInt(), parts.at(2).toInt()));
    else
        QTest::keyClick(&view, parts.first() == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_A);
    QCOMPARE(view.isVisible(), !closes);
    QCOMPARE(open.size(), 0);
}

void TestTrayMenu::quitEnabled()
{
    Tray tray;
    TrayMenu &menu = *tray.manager.trayMenu();
    QSignalSpy changed(&menu, &TrayMenu::isQuitEnabledChanged);
    QVERIFY(menu.isQuitEnabled());
    tray.manager.setQuitEnabled(true);
    QCOMPARE(changed.size(), 0);
    tray.manager.setQuitEnabled(false);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!menu.isQuitEnabled());
    tray.manager.setQuitEnabled(false);
    QCOMPARE(changed.size(), 1);

    QQuickView &view = tray.view();
    QVERIFY(showView(view));
    QSignalSpy quit(&tray.manager, &TrayManager::quitRequested);
    QSignalSpy open(&tray.manager, &TrayManager::openRequested);
    QTest::mouseMove(&view, quitRow);
    QTest::mouseClick(&view, Qt::LeftButton, {}, quitRow);
    QCOMPARE(quit.size(), 0);
    QCOMPARE(describe(view.grabWindow().pixelColor(quitBackground)), describe(light.background));
    // Nothing chosen: the menu stays.
    QVERIFY(view.isVisible());
    // The other rows still work; and Quit once enabled again.
    QTest::mouseClick(&view, Qt::LeftButton, {}, openRow);
    QCOMPARE(open.size(), 1);
    tray.manager.setQuitEnabled(true);
    QVERIFY(showView(view));
    QTest::mouseClick(&view, Qt::LeftButton, {}, quitRow);
    QCOMPARE(quit.size(), 1);
}

void TestTrayMenu::colours_data()
{
    QTest::addColumn<bool>("darkMode");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestTrayMenu::colours()
{
    QFETCH(bool, darkMode);
    const Colors &expected = darkMode ? dark : light;
    Tray tray;
    QQuickView &view = tray.view();
    QVERIFY(showView(view));
    // The pointer away from the popup, wherever an earlier case left it.
    QTest::mouseMove(&view, QPoint(300, 300));
    // The desktop's answer comes after the popup exists: it follows at once.
    tray.scheme->report(darkMode);
    QCOMPARE(tray.manager.darkModeWatcher()->isDarkModeEnabled(), darkMode);

    QImage image = view.grabWindow();
    // Kept for a look at each mode: traymenu-light.png, traymenu-dark.png.
    image.save(QStringLiteral(TAVRIN_TRAY_GRABS_DIR "/traymenu-%1.png").arg(darkMode ? "dark" : "light"));
    QCOMPARE(image.size(), QSize(204, 100));
    QCOMPARE(describe(image.pixelColor(quitBackground)), describe(expected.background));
    QCOMPARE(describe(image.pixelColor(separatorLine)), describe(expected.separator));
    QVERIFY2(near(strongestInk(image, quitText, expected.background), expected.text, 40),
             qPrintable(describe(strongestInk(image, quitText, expected.background))));

    QTest::mouseMove(&view, openRow);
    QTRY_VERIFY2(near(view.grabWindow().pixelColor(190, 16), expected.hovered),
                 qPrintable(describe(view.grabWindow().pixelColor(190, 16))));

    tray.manager.setQuitEnabled(false);
    QTest::mouseMove(&view, quitRow);
    image = view.grabWindow();
    QCOMPARE(describe(image.pixelColor(quitBackground)), describe(expected.background));
    QVERIFY2(near(strongestInk(image, quitText, expected.background), expected.disabledText, 40),
             qPrintable(describe(strongestInk(image, quitText, expected.background))));
    // The Open row no longer under the mouse: not highlighted.
    QCOMPARE(describe(image.pixelColor(190, 16)), describe(expected.background));

    // Switched back while shown.
    tray.scheme->report(!darkMode);
    const Colors &other = darkMode ? light : dark;
    QCOMPARE(describe(view.grabWindow().pixelColor(quitBackground)), describe(other.background));
}

void TestTrayMenu::followsTheLanguage()
{
    Tray tray;
    QQuickView &view = tray.view();
    const auto quitLabel = [&view] {
        for (QQuickItem *item : view.rootObject()->findChildren<QQuickItem *>()) {
            const QString text = item->property("text").toString();
            if (text == QLatin1String("Quit") || text == QLatin1String("Beenden") || text == QLatin1String("Quitter"))
                return text;
        }
        return QString();
    };
    QCOMPARE(quitLabel(), QStringLiteral("Quit"));
    QTranslator german;
    QVERIFY(Translations::loadCatalogue(german, QLocale(QLocale::German)));
    QCoreApplication::installTranslator(&german);
    tray.manager.retranslate();
    QCOMPARE(quitLabel(), QStringLiteral("Beenden"));
    QCoreApplication::removeTranslator(&german);
    tray.manager.retranslate();
    QCOMPARE(quitLabel(), QStringLiteral("Quit"));
}

// Where the notification area's host draws the icon's menu, as a D-Bus one
// does, the icon exports the popup's rows as the same requests, Quit off as
// the popup's is and the words following the language; the X tray's icon
// exports none (a menu given to it would show instead of the popup). Before
// any notification area the icon waits to be made: Qt makes it of the kind
// there at that moment.
void TestTrayMenu::exportedMenu_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("exported");
    QTest::newRow("X tray") << int(Kind::X11) << false;
    QTest::newRow("D-Bus") << int(Kind::DBus) << true;
    QTest::newRow("D-Bus after the start") << int(Kind::None) << true;
}

void TestTrayMenu::exportedMenu()
{
    QFETCH(int, kind);
    QFETCH(bool, exported);
    const auto presence = std::make_shared<Platform::FakeTrayPresence>(Kind(kind) != Kind::None, Kind(kind));
    TrayManager manager{std::make_shared<Platform::FakeColorScheme>(), presence};
    Ui::Tray::TrayIcon &icon = *manager.trayIcon();
    TrayMenu &menu = *manager.trayMenu();
    if (Kind(kind) == Kind::None) {
        QVERIFY(!icon.isMade());
        QVERIFY(!menu.exportedMenu());
        presence->set(true, Kind::DBus);
    }
    QVERIFY(icon.isMade());
    QVERIFY(icon.systemTrayIcon().isVisible());
    QCOMPARE(menu.exportedMenu() != nullptr, exported);
    QCOMPARE(icon.systemTrayIcon().contextMenu(), menu.exportedMenu());
    if (!exported)
        return;

    const QList<QAction *> rows = menu.exportedMenu()->actions();
    const auto texts = [&rows] {
        QStringList found;
        for (const QAction *row : rows)
            found.append(row->isSeparator() ? QStringLiteral("-") : row->text());
        return found;
    };
    QCOMPARE(texts(), (QStringList{"Open", "Check for Updates", "-", "Quit"}));
    QSignalSpy open(&manager, &TrayManager::openRequested);
    QSignalSpy check(&manager, &TrayManager::checkForUpdatesRequested);
    QSignalSpy quit(&manager, &TrayManager::quitRequested);
    rows.at(0)->trigger();
    rows.at(1)->trigger();
    QCOMPARE(open.size(), 1);
    QCOMPARE(check.size(), 1);
    manager.setQuitEnabled(false);
    QVERIFY(!rows.at(3)->isEnabled());
    rows.at(3)->trigger();
    QCOMPARE(quit.size(), 0);
    manager.setQuitEnabled(true);
    rows.at(3)->trigger();
    QCOMPARE(quit.size(), 1);

    QTranslator german;
    QVERIFY(Translations::loadCatalogue(german, QLocale(QLocale::German)));
    QCoreApplication::installTranslator(&german);
    manager.retranslate();
    QCOMPARE(texts(), (QStringList{"Öffnen", "Nach Updates suchen", "-", "Beenden"}));
    QCoreApplication::removeTranslator(&german);
    manager.retranslate();
    QCOMPARE(texts(), (QStringList{"Open", "Check for Updates", "-", "Quit"}));
}

QTEST_MAIN(TestTrayMenu)
#include "tst_traymenu.moc"
