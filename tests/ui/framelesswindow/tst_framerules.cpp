// The frameless window's rules as pure functions: the hit test over the
// edges, corners and caption band, the title bar's height in pixels, the
// content point under the cursor and the corrected rectangle.

#include "ui/framelesswindow/FrameRules.h"

#include <QTest>

using namespace Ui::FramelessWindow;

Q_DECLARE_METATYPE(Ui::FramelessWindow::HitCode)

namespace {
// A window of 800 by 600 at (100, 100), bands of 8, a title bar of 24.
const QRect window(100, 100, 800, 600);
} // namespace

class TestFrameRules : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data();
    void hitTest();
    void titleBarPixels_data();
    void titleBarPixels();
    void contentPoint_data();
    void contentPoint();
    void correctedGeometry();
    void resizeEdges();
};

void TestFrameRules::hitTest_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<HitCode>("expected");

    const auto row = [](const char *name, QPoint cursor, HitCode code, bool fixed = false, bool maximized = false) {
        QTest::newRow(name) << cursor << fixed << maximized << code;
    };
    // Left edge: the band is strict, the right and bottom edges are inside.
    row("f from the left is not the edge", {108, 400}, HitCode::Client);
    row("f - 1 from the left", {107, 400}, HitCode::Left);
    row("on the left edge", {100, 400}, HitCode::Left);
    row("left of the window", {99, 400}, HitCode::Nowhere);
    row("dx = W is inside", {900, 400}, HitCode::Right);
    row("dx = W - f is not the edge", {892, 400}, HitCode::Client);
    row("dx = W - f + 1", {893, 400}, HitCode::Right);
    row("right of the window", {901, 400}, HitCode::Nowhere);
    row("above the window", {400, 99}, HitCode::Nowhere);
    row("dy = H is inside", {400, 700}, HitCode::Bottom);
    row("below the window", {400, 701}, HitCode::Nowhere);
    // Corners use the same band as the edges.
    row("top-left", {100, 100}, HitCode::TopLeft);
    row("top-left, inner corner", {107, 107}, HitCode::TopLeft);
    row("top, next to the corner", {108, 107}, HitCode::Top);
    row("top-right", {900, 100}, HitCode::TopRight);
    row("bottom-left", {100, 700}, HitCode::BottomLeft);
    row("bottom-right", {900, 700}, HitCode::BottomRight);
    row("top band over the bar", {400, 105}, HitCode::Top);
    // The caption band below the top edge.
    row("bar", {400, 110}, HitCode::Caption);
    row("bar's last row", {400, 123}, HitCode::Caption);
    row("below the bar", {400, 124}, HitCode::Client);
    row("bar at the left band", {104, 110}, HitCode::Left);
    // Maximised or fixed: no resizing, the bar f lower.
    row("maximised corner", {100, 100}, HitCode::Caption, false, true);
    row("maximised edge", {100, 400}, HitCode::Client, false, true);
    row("maximised bar's last row", {400, 131}, HitCode::Caption, false, true);
    row("maximised below the bar", {400, 132}, HitCode::Client, false, true);
    row("maximised outside", {901, 400}, HitCode::Nowhere, false, true);
    row("fixed corner", {900, 700}, HitCode::Client, true);
    row("fixed bar's last row", {400, 131}, HitCode::Caption, true);
    row("fixed and maximised", {100, 130}, HitCode::Caption, true, true);
}

void TestFrameRules::hitTest()
{
    QFETCH(QPoint, cursor);
    QFETCH(bool, fixedSize);
    QFETCH(bool, maximized);
    QFETCH(HitCode, expected);
    HitTestInput input;
    input.window = window;
    input.cursor = cursor;
    input.frameWidth = 8;
    input.titleBarHeight = 24;
    input.fixedSize = fixedSize;
    input.maximized = maximized;
    QCOMPARE(Ui::FramelessWindow::hitTest(input), expected);
}

void TestFrameRules::titleBarPixels_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("expected");

    QTest::newRow("logical times the ratio") << 24.0 << 1.5 << 36.0;
    QTest::newRow("ratio 1") << 24.0 << 1.0 << 24.0;
    QTest::newRow("negative: the system caption") << -1.0 << 2.0 << 46.0;
    QTest::newRow("no bar") << 0.0 << 2.0 << 0.0;
}

void TestFrameRules::titleBarPixels()
{
    QFETCH(double, height);
    QFETCH(double, ratio);
    QFETCH(double, expected);
    QCOMPARE(Ui::FramelessWindow::titleBarPixels(height, ratio, 46), expected);
}

void TestFrameRules::contentPoint_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("ratio 1") << QPoint(450, 130) << window << false << 1.0 << QPoint(350, 30);
    QTest::newRow("ratio 1.5") << QPoint(450, 130) << window << false << 1.5 << QPoint(233, 20);
    QTest::newRow("halves away from zero") << QPoint(103, 105) << window << false << 2.0 << QPoint(2, 3);
    QTest::newRow("negative halves away from zero") << QPoint(97, 95) << window << false << 2.0 << QPoint(-2, -3);
    QTest::newRow("maximised, beyond the screen by f")
        << QPoint(10, 10) << QRect(-8, -8, 1936, 1056) << true << 1.0 << QPoint(10, 10);
}

void TestFrameRules::contentPoint()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, window);
    QFETCH(bool, maximized);
    QFETCH(double, ratio);
    QFETCH(QPoint, expected);
    QCOMPARE(Ui::FramelessWindow::contentPoint(cursor, window, maximized, 8, ratio), expected);
}

void TestFrameRules::correctedGeometry()
{
    QCOMPARE(Ui::FramelessWindow::correctedGeometry(window, 23, 8), QRect(108, 131, 784, 561));
    QCOMPARE(Ui::FramelessWindow::correctedGeometry(QRect(-8, -8, 1936, 1056), 23, 8), QRect(0, 23, 1920, 1017));
}

void TestFrameRules::resizeEdges()
{
    QCOMPARE(Ui::FramelessWindow::resizeEdges(HitCode::TopLeft), Qt::TopEdge | Qt::LeftEdge);
    QCOMPARE(Ui::FramelessWindow::resizeEdges(HitCode::BottomRight), Qt::BottomEdge | Qt::RightEdge);
    QCOMPARE(Ui::FramelessWindow::resizeEdges(HitCode::Right), Qt::Edges(Qt::RightEdge));
    QCOMPARE(Ui::FramelessWindow::resizeEdges(HitCode::Caption), Qt::Edges());
    QCOMPARE(Ui::FramelessWindow::resizeEdges(HitCode::Client), Qt::Edges());
}

QTEST_GUILESS_MAIN(TestFrameRules)
#include "tst_framerules.moc"
