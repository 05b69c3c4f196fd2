// The frameless window and the main window built on it, offscreen: its
// properties, presses sorted by the hit test (a move from the bare title
// bar, resizes at the edges, QML for the rest and for the bar's buttons),
// a double click on the bar, and the buttons of the title bar.

#include "qml/QmlEngineSetup.h"
#include "ui/framelesswindow/FramelessWindow.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Ui::FramelessWindow::FramelessWindow;

namespace {

// Stands in for the window manager and notes what it was asked.
struct MoveRecorder
{
    int moves = 0;
    QList<Qt::Edges> resizes;

    FramelessWindow::SystemMoves moves_()
    {
        return {[this](QWindow &) { return ++moves, true; },
                [this](QWindow &, Qt::Edges edges) { return resizes.append(edges), true; }, {}};
    }
};

} // namespace

class TestFramelessWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titleBarHeight();
    void titleBarItemsList();
    void pressesGoWhereTheHitTestSays();
    void hitTestOverTheRealBar_data();
    void hitTestOverTheRealBar();
    void moveEndsWithTheNextPointerEvent();
    void fixedSizeDoesNotResize();
    void titleBarButtons();
    void doubleClickOnTheBar();

private:
    FramelessWindow *loadMain()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        Tavrin::Qml::setUpEngine(*m_engine);
        // The window keeps its geometry in a settings file of the test's own.
        m_engine->rootContext()->setContextProperty(QStringLiteral("appSettingsLocation"),
                                                    QUrl::fromLocalFile(m_settings.filePath(QStringLiteral("main.ini"))));
        m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Nv/Core/qml/Main.qml")));
        if (m_engine->rootObjects().isEmpty())
            return nullptr;
        auto *window = qobject_cast<FramelessWindow *>(m_engine->rootObjects().constFirst());
        if (window) {
            window->setSystemMoves(m_recorder.moves_());
            window->resize(1000, 700);
            if (!QTest::qWaitForWindowExposed(window))
                return nullptr;
        }
        return window;
    }
    QPoint buttonCenter(FramelessWindow &window, const char *name) const
    {
        auto *button = window.findChild<QQuickItem *>(QLatin1String(name));
        if (!button)
            return {};
        return button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    }

    QTemporaryDir m_settings;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    MoveRecorder m_recorder;
};

void TestFramelessWindow::init()
{
    m_recorder = {};
}

void TestFramelessWindow::cleanup()
{
    m_engine.reset();
}

void TestFramelessWindow::titleBarHeight()
{
    FramelessWindow window;
    QVERIFY(window.flags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.frameWidth(), 8.0);
    QCOMPARE(window.titleBarHeight(), 0.0);
    QSignalSpy changed(&window, &FramelessWindow::titleBarHeightChanged);
    window.setTitleBarHeight(-5);
    QCOMPARE(window.titleBarHeight(), -1.0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.takeFirst().at(0).toDouble(), -1.0);
    window.setTitleBarHeight(-3);
    QCOMPARE(changed.size(), 0);
    window.setTitleBarHeight(24);
    window.setTitleBarHeight(24 + 1e-13);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(window.titleBarHeight(), 24.0);
    window.setTitleBarHeight(24 + 1e-6);
    QCOMPARE(changed.size(), 2);
}

void TestFramelessWindow::titleBarItemsList()
{
    FramelessWindow window;
    QQuickItem first;
    QQuickItem second;
    QQmlListProperty<QQuickItem> items = window.titleBarItems();
    items.append(&items, &first);
    items.append(&items, &second);
    QCOMPARE(items.count(&items), 2);
    QCOMPARE(items.at(&items, 1), &second);
    QCOMPARE(items.at(&items, 2), nullptr);
    QCOMPARE(items.at(&items, -1), nullptr);
    items.clear(&items);
    QCOMPARE(items.count(&items), 0);
}

void TestFramelessWindow::pressesGoWhereTheHitTestSays()
{
    FramelessWindow *window = loadMain();
    QVERIFY(window);
    QCOMPARE(window->titleBarHeight(), 24.0);
    const int w = window->width();
    const int h = window->height();

    // The bare bar moves the window.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(w / 2, 12));
    QCOMPARE(m_recorder.moves, 1);
    QVERIFY(window->isWindowInSizeMove());
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(w / 2, 12));
    QVERIFY(!window->isWindowInSizeMove());

    const QList<std::pair<QPoint, Qt::Edges>> edges{
        {QPoint(2, h / 2), Qt::LeftEdge},
        {QPoint(w - 1, h / 2), Qt::RightEdge},
        {QPoint(w / 2, 3), Qt::TopEdge},
        {QPoint(w / 2, h - 2), Qt::BottomEdge},
        {QPoint(1, 1), Qt::TopEdge | Qt::LeftEdge},
        {QPoint(w - 2, h - 2), Qt::BottomEdge | Qt::RightEdge},
    };
    for (const auto &[point, edge] : edges) {
        QTest::mousePress(window, Qt::LeftButton, {}, point);
        QTest::mouseRelease(window, Qt::LeftButton, {}, point);
    }
    QCOMPARE(m_recorder.resizes.size(), edges.size());
    for (qsizetype i = 0; i < edges.size(); ++i)
        QCOMPARE(m_recorder.resizes.at(i), edges.at(i).second);

    // The client area and the bar's buttons go to QML.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(w / 2, h / 2));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(w / 2, h / 2));
    QTest::mousePress(window, Qt::LeftButton, {}, buttonCenter(*window, "maximizeButton"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(w / 2, h / 2));
    QCOMPARE(m_recorder.moves, 1);
    QCOMPARE(m_recorder.resizes.size(), edges.size());
    // Only the left button goes through the hit test.
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(w / 2, 12));
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(w / 2, 12));
    QCOMPARE(m_recorder.moves, 1);
}

namespace {
// What a press became: a move, a resize at these edges, or the QML's.
constexpr Qt::Edges moved = Qt::Edges();
const Qt::Edges toQml = Qt::Edges::fromInt(-1);
} // namespace

// Points of the real title bar at the window's smallest size (1360 x 864),
// from its right end where negative; maximised, at the screen's size.
void TestFramelessWindow::hitTestOverTheRealBar_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::Edges>("result");
    QTest::newRow("logo") << false << QPoint(45, 12) << moved;
    QTest::newRow("gap between logo and buttons") << false << QPoint(700, 12) << moved;
    QTest::newRow("below the logo, last caption row") << false << QPoint(45, 23) << moved;
    QTest::newRow("minimise button") << false << QPoint(-80, 12) << toQml;
    QTest::newRow("maximise button") << false << QPoint(-48, 12) << toQml;
    QTest::newRow("close button") << false << QPoint(-16, 12) << toQml;
    QTest::newRow("close button, top rim") << false << QPoint(-16, 2) << Qt::Edges(Qt::TopEdge);
    QTest::newRow("close button, right rim") << false << QPoint(-2, 12) << Qt::Edges(Qt::RightEdge);
    QTest::newRow("top right corner") << false << QPoint(-1, 1) << (Qt::TopEdge | Qt::RightEdge);
    QTest::newRow("top left corner") << false << QPoint(1, 1) << (Qt::TopEdge | Qt::LeftEdge);
    QTest::newRow("logo's top rim") << false << QPoint(45, 3) << Qt::Edges(Qt::TopEdge);
    QTest::newRow("below the bar") << false << QPoint(700, 30) << toQml;
    QTest::newRow("maximised: top left corner") << true << QPoint(1, 1) << moved;
    QTest::newRow("maximised: gap's top row") << true << QPoint(700, 0) << moved;
    QTest::newRow("maximised: close button's top rim") << true << QPoint(-16, 2) << toQml;
    QTest::newRow("maximised: close button's right rim") << true << QPoint(-2, 12) << toQml;
    QTest::newRow("maximised: left edge") << true << QPoint(2, 400) << toQml;
}

void TestFramelessWindow::hitTestOverTheRealBar()
{
    QFETCH(bool, maximized);
    QFETCH(QPoint, point);
    QFETCH(Qt::Edges, result);
    FramelessWindow *window = loadMain();
    QVERIFY(window);
    if (maximized) {
        window->showMaximized();
        QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMaximized));
    } else {
        window->resize(1360, 864);
        QTRY_COMPARE(window->size(), QSize(1360, 864));
    }
    // The bar is laid out anew for the size.
    auto *close = window->findChild<QQuickItem *>(QStringLiteral("closeButton"));
    QVERIFY(close);
    QTRY_COMPARE(close->mapToScene(QPointF(close->width(), 0)).x(), qreal(window->width()));
    const QPoint at(point.x() < 0 ? window->width() + point.x() : point.x(), point.y());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    if (result == toQml) {
        QCOMPARE(m_recorder.moves, 0);
        QVERIFY(m_recorder.resizes.isEmpty());
    } else if (result == moved) {
        QCOMPARE(m_recorder.moves, 1);
        QVERIFY(m_recorder.resizes.isEmpty());
    } else {
        QCOMPARE(m_recorder.moves, 0);
        QCOMPARE(m_recorder.resizes, QList<Qt::Edges>{result});
    }
}

void TestFramelessWindow::moveEndsWithTheNextPointerEvent()
{
    FramelessWindow *window = loadMain();
    QVERIFY(window);
    QSignalSpy changed(window, &FramelessWindow::isWindowInSizeMoveChanged);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 10));
    QVERIFY(window->isWindowInSizeMove());
    // Motions with the button held, before the manager takes the pointer.
    QTest::mouseMove(window, QPoint(310, 12));
    QTest::mouseMove(window, QPoint(320, 14));
    QVERIFY(window->isWindowInSizeMove());
    QCOMPARE(changed.size(), 1);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(320, 14));
    QVERIFY(!window->isWindowInSizeMove());
    QCOMPARE(changed.size(), 2);
    // A manager that does not take the move leaves the window as it was.
    window->setSystemMoves({[](QWindow &) { return false; }, {}, {}});
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 10));
    QVERIFY(!window->isWindowInSizeMove());
    QCOMPARE(changed.size(), 2);
}

void TestFramelessWindow::fixedSizeDoesNotResize()
{
    FramelessWindow window;
    window.setSystemMoves(m_recorder.moves_());
    window.setTitleBarHeight(24);
    window.setMinimumSize(QSize(400, 300));
    window.setMaximumSize(QSize(400, 300));
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(1, 150));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(1, 150));
    QVERIFY(m_recorder.resizes.isEmpty());
    // The bar is f taller: a press at 24 + 7 still moves.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 31));
    QCOMPARE(m_recorder.moves, 1);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200, 31));
    // Hidden, the window handles no press; shown again, it does.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 5));
    QCOMPARE(m_recorder.moves, 2);
}

void TestFramelessWindow::titleBarButtons()
{
    FramelessWindow *window = loadMain();
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("Tavrin"));
    if (!window->findChild<QQuickItem *>(QStringLiteral("maximizeButton")))
        QSKIP("The main window's caption strip has no buttons until the title bar is put atop it");

    QTest::mouseClick(window, Qt::LeftButton, {}, buttonCenter(*window, "maximizeButton"));
    QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMaximized));
    QTest::mouseClick(window, Qt::LeftButton, {}, buttonCenter(*window, "maximizeButton"));
    QTRY_VERIFY(!window->windowStates().testFlag(Qt::WindowMaximized));

    QTest::mouseClick(window, Qt::LeftButton, {}, buttonCenter(*window, "minimizeButton"));
    QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMinimized));
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // A double click on a button is the button's.
    QTest::mouseDClick(window, Qt::LeftButton, {}, buttonCenter(*window, "closeButton"));
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(m_recorder.moves, 0);
}

void TestFramelessWindow::doubleClickOnTheBar()
{
    FramelessWindow *window = loadMain();
    QVERIFY(window);
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 12));
    QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMaximized));
    // Maximised, the bar still starts at the window's top.
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 2));
    QTRY_VERIFY(!window->windowStates().testFlag(Qt::WindowMaximized));
}

QTEST_MAIN(TestFramelessWindow)
#include "tst_framelesswindow.moc"
