// The window as small as the program lets it be, on a netbook's screen
// (1024 x 600) and on a full HD one at 150 % (1280 x 720 logical pixels):
// the macro editor's events reached and a delay edited by clicks, the
// press/release switch clear of the empty list's hint. The settings page's
// and the custom lighting's steps of the same windows are in their files.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QDir>
#include <QJsonArray>

#include <cmath>

namespace {

// The first macro's events as the emulated Kestrel holds them.
QJsonArray kestrelMacroEvents(const QJsonObject &kestrel)
{
    return kestrel.value(QStringLiteral("macros"))
        .toObject()
        .value(QStringLiteral("list"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("events"))
        .toArray();
}

} // namespace

QPoint SmallWindow::at(double x, double y) const
{
    return QPoint(int(std::lround(x * scale)), int(std::lround(y * scale)));
}

QSize SmallWindow::size(double width, double height) const
{
    return QSize(int(std::lround(width * scale)), int(std::lround(height * scale)));
}

void TestMainWindowGui::addSmallWindowRows()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1024x600") << 1.0;
    QTest::newRow("1.5") << 1.5;
}

std::optional<SmallWindow> TestMainWindowGui::startInASmallWindow(const QStringList &emulated, int devices)
{
    QFETCH(double, scale);
    if (scale != 1.0)
        m_extraEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    if (!startProgram(emulated, devices))
        return std::nullopt;
    // On a screen smaller than the first start's size the window, at its
    // least size bounded to the screen, fills it.
    const QRect screen = screenRect();
    if (screen.width() < firstStartGeometry.width() * scale
        && !waitForGeometry([&](const QRect &rect) { return rect == screen; }))
        return std::nullopt;
    return SmallWindow{scale, QSizeF(m_geometry.size()) / scale};
}

void TestMainWindowGui::forEachScaleAndSceneGraph(
    const std::function<void(const QString &name, double scale, const QString &backend)> &row)
{
    for (const QString &backend : {QStringLiteral("software"), QStringLiteral("opengl")}) {
        for (const double scale : {1.0, 1.25, 1.5})
            row(QString::number(scale) + QLatin1Char('-') + backend, scale, backend);
    }
}

std::optional<SmallWindow> TestMainWindowGui::startAtTheScale(const QStringList &emulated, int devices)
{
    QFETCH(QString, backend);
    if (backend == QStringLiteral("software"))
        m_extraEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
    return startInASmallWindow(emulated, devices);
}

// A macro of two letters recorded, then its first delay reached by the
// wheel over the editor and edited by clicks: the Kestrel holds it, and so
// does a fresh Kestrel after a restart, from the profile. Before the
// recording the press/release switch shows, the empty list's hint beside it.
void TestMainWindowGui::macroDelayEditedInASmallWindow_data()
{
    addSmallWindowRows();
}

void TestMainWindowGui::macroDelayEditedInASmallWindow()
{
    const std::optional<SmallWindow> window = startInASmallWindow({QStringLiteral("kestrel")}, 1);
    QVERIFY2(window, qPrintable(m_output));
    const SmallWindow &w = *window;
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QPoint kestrel = w.at(80 + (w.logical.width() - 96) / 4, 200);
    QVERIFY2(chooseDevice(kestrel, QStringLiteral("Device(Kestrel")), qPrintable(m_output));
    QVERIFY(clickUntil(w.at(120, 188), [&](const QImage &image) { return accentAt(image, w.at(120, 188)); }));
    QVERIFY(clickUntil(w.at(473, 121), [&](const QImage &image) { return accentAt(image, w.at(473, 121)); }));
    const QPoint recordButton = w.at(754, 354);
    const QPoint showReleaseSwitch = w.at(913, 308);
    QVERIFY(clickUntil(w.at(520, 170), [&](const QImage &image) {
        return colourIn(image, QRect(recordButton - w.at(150, 16), w.size(300, 32)), errorColour).has_value();
    }));
    // The switch's orange knob, and none of the hint's white letters over it.
    const QImage empty = settled([&](const QImage &image) {
        return accentAt(image, showReleaseSwitch)
               && !colourIn(image, QRect(showReleaseSwitch - w.at(14, 10), w.size(28, 20)), Qt::white, 40);
    });
    QVERIFY2(!empty.isNull(), "the press/release switch clear of the empty list's hint");
    QVERIFY(empty.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(tag + QStringLiteral("-macro-empty.png"))));

    // The recording's strip and its rows show at the events' left edge.
    const QPoint strip = w.at(980, 95);
    const auto recording = [&](const QImage &image) {
        return colourIn(image, QRect(strip - QPoint(4, 4), QSize(8, 8)), errorColour).has_value();
    };
    QVERIFY(clickAt(recordButton) && pointerTo(offWindow));
    QVERIFY(waitForImage(recording));
    QVERIFY(keys({QStringLiteral("a"), QStringLiteral("b")}));
    const auto rowShown = [&](const QImage &image, int row) {
        return image.pixelColor(w.at(964, 141 + 76 * row)) == panelBackground;
    };
    QVERIFY(waitForImage([&](const QImage &image) { return recording(image) && rowShown(image, 3); }));
    QVERIFY(clickAt(recordButton) && pointerTo(offWindow));
    const auto deviceEvents = [&] { return kestrelMacroEvents(emulated(kestrelModelId)); };
    QTRY_COMPARE_WITH_TIMEOUT(deviceEvents().size(), 4, 15000);

    // Sideways by the wheel over the options, as far as the editor goes:
    // the first delay box, its ground right of the digits, is the rightmost
    // of its colour on its row, within the window.
    QVERIFY(pointerTo(onScreen(w.at(700, 470))));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("20"), QStringLiteral("5")}));
    QVERIFY(pointerTo(offWindow));
    const QColor neutral600(0x2C, 0x2E, 0x31);
    const int row = w.at(0, 156).y();
    std::optional<QPoint> delayBox;
    const QImage scrolled = settled([&](const QImage &image) {
        delayBox.reset();
        for (int x = image.width() - 1; x >= image.width() / 2 && !delayBox; --x) {
            if (image.pixelColor(x, row) == neutral600)
                delayBox = QPoint(x - w.at(24, 0).x(), row);
        }
        return delayBox.has_value() && !recording(image);
    });
    QVERIFY2(!scrolled.isNull(), "the first delay box in the window");
    QVERIFY(scrolled.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(tag + QStringLiteral("-macro-events.png"))));
    QVERIFY(clickAt(*delayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"),
                  QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(deviceEvents().at(0).toObject().value(QStringLiteral("delay")).toInt(), 250, 15000);
    QVERIFY(!grab(tag + QStringLiteral("-macro-delay-edited.png")).isNull());

    // A fresh Kestrel takes the macro from the profile at the next start.
    QVERIFY(stopProgram());
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(deviceEvents().size(), 4, 15000);
    QCOMPARE(deviceEvents().at(0).toObject().value(QStringLiteral("delay")).toInt(), 250);
}

// The Kestrel's tile and the Falcon Arc's hovered in turn: each sub-screen
// list shows with its picture clear of it, the gaps between its rows and the
// room right of its names as plain as the tile's ground. Where the hover's
// zoom leaves the keyboard clear of the list, the keyboard is zoomed by it: a
// quarter wider along the picture area's middle than at rest.
void TestMainWindowGui::homeTileListClearOfItsPicture_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("keyboardZoomed");
    QTest::newRow("1024x600") << 1.0 << false;
    QTest::newRow("1.5") << 1.5 << true;
    QTest::newRow("1360x864") << 1.0 << true;
}

void TestMainWindowGui::homeTileListClearOfItsPicture()
{
    QFETCH(bool, keyboardZoomed);
    // No tile hovered before the keyboard's is seen at rest.
    QVERIFY(pointerTo(offWindow));
    const std::optional<SmallWindow> window =
        startInASmallWindow({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2);
    QVERIFY2(window, qPrintable(m_output));
    const SmallWindow &w = *window;
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // Each tile 32 from the window's top, its foot 232 above the window's
    // (the banner strip and the margins below it), the first from x 80 and
    // the second 8 right of it; its list 32 in, four rows of 28 from y 141,
    // each 180 wide; its picture area from 96 down.
    const double tileWidth = (w.logical.width() - 96) / 2;
    const double tileFoot = w.logical.height() - 232;
    const double middle = (32 + 96 + tileFoot) / 2;
    const auto listClear = [&](const QImage &image, double tileLeft) {
        // The list shown: its first name's light letters.
        if (!colourIn(image, QRect(w.at(tileLeft + 32, 141), w.size(100, 28)), QColor(0x9e, 0x9e, 0x9e), 40))
            return false;
        const QColor ground = image.pixelColor(w.at(tileLeft + 8, 141));
        for (int row = 0; row < 4; ++row) {
            for (int y = w.at(0, 141 + 28 * row).y(); y < w.at(0, 141 + 28 * row + 5).y(); ++y) {
                for (int x = w.at(tileLeft + 32, 0).x(); x < w.at(tileLeft + 212, 0).x(); ++x) {
                    if (image.pixelColor(x, y) != ground)
                        return false;
                }
            }
        }
        return true;
    };
    // The keyboard's width along the middle of its picture area: from the
    // first to the last pixel off the tile's ground.
    const auto keyboardWidth = [&](const QImage &image) {
        const int y = w.at(0, middle).y();
        const QColor ground = image.pixelColor(w.at(84, middle));
        int first = -1;
        int last = -1;
        for (int x = w.at(84, 0).x(); x < w.at(80 + tileWidth - 4, 0).x(); ++x) {
            if (!colourNear(image.pixelColor(x, y), ground, 4)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    // Both tiles side by side, the home's ground between them, near their
    // top. Once both devices are initialised a frame from before they came
    // may still be on the screen, at rest, with its successor not drawn yet:
    // the home without tiles, or the mouse's tile alone across it, whose
    // picture crosses the keyboard's middle too.
    const auto bothTiles = [&](const QImage &image) {
        return image.pixelColor(w.at(84, 40)) != homeBackground
               && image.pixelColor(w.at(84 + tileWidth, 40)) == homeBackground
               && image.pixelColor(w.at(92 + tileWidth, 40)) != homeBackground;
    };
    const QImage rest = settled([&](const QImage &image) { return bothTiles(image) && keyboardWidth(image) > 0; });
    QVERIFY2(!rest.isNull(), "the keyboard's picture at rest");
    QVERIFY(rest.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(tag + QStringLiteral("-home-tile-rest.png"))));
    const auto zoom = [&](const QImage &image) { return double(keyboardWidth(image)) / keyboardWidth(rest); };
    const QPoint keyboardGround = w.at(84, middle);
    // Both tiles still once the hover's transition has ended, which the
    // program's frames do not tell for a tile's own.
    m_steadyPart = QRect(w.at(80, 32), w.at(88 + 2 * tileWidth, tileFoot));
    for (const double tileLeft : {80.0, 88 + tileWidth}) {
        const bool keyboard = tileLeft == 80;
        QVERIFY(pointerTo(onScreen(w.at(tileLeft + tileWidth - 24, tileFoot - 24))));
        const QImage hovered = settled([&](const QImage &image) {
            if (!listClear(image, tileLeft))
                return false;
            if (keyboard)
                return !keyboardZoomed || std::abs(zoom(image) - 1.25) < 0.03;
            // The keyboard's tile left at rest again.
            return image.pixelColor(keyboardGround) == rest.pixelColor(keyboardGround);
        });
        if (keyboard && keyboardZoomed && hovered.isNull())
            QFAIL(qPrintable(QStringLiteral("the keyboard %1 times as wide along its area's middle as at rest, "
                                            "not a quarter wider")
                                 .arg(zoom(grab()))));
        QVERIFY2(!hovered.isNull(), keyboard ? "the sub-screen list clear of the keyboard's picture"
                                             : "the sub-screen list clear of the mouse's picture");
        QVERIFY(hovered.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                                 .filePath(tag + (keyboard ? QStringLiteral("-home-tile-hovered.png")
                                                           : QStringLiteral("-home-mouse-tile-hovered.png")))));
    }
}
