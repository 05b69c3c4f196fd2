// A firmware update of an emulated keyboard from a firmware server of the
// test's own, through the test program that trusts that server, to the
// keyboard back with its new version; one whose keyboard goes
// mid-transfer, one started from the update's notification, attempts after
// a failed download, the update of a hub's node, one that the session's
// end or lock meets mid-transfer, one that a close without a tray meets,
// and one with the program's output on a pipe nobody reads.

#include "app/mainwindowgui/DBusTray.h"
#include "app/mainwindowgui/MainWindowGui.h"
#include "common/HttpsTestServer.h"
#include "common/KestrelImage.h"
#include "platform/FakeNotificationServer.h"
#include "platform/GnomeSessionStandIn.h"
#include "platform/LogindStandIn.h"

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QList>
#include <QRegularExpression>
#include <QScopeGuard>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// How high the light text in `area` reaches, from its first row to its last.
int textHeight(const QImage &image, const QRect &area)
{
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 150 && colour.green() > 150 && colour.blue() > 150) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

QByteArray offerKestrel113(HttpsTestServer &server, int size)
{
    const QByteArray image = kestrelMainImage113(size);
    const QJsonObject file {{"mcu", "Main"},
                            {"version", "1.13.0"},
                            {"releaseDate", "2026-03-01T10:00:00.000Z"},
                            {"integrity", QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha512).toBase64())},
                            {"source", "kestrel-main-1.13.0.bin"},
                            {"releaseNotes", "Faster."}};
    const QJsonObject index {{"devices", QJsonArray {QJsonObject {{"firmwares", QJsonArray {file}}}}}};
    const QJsonObject notes {{"deviceName", "Kestrel"},
                             {"version", "1.13.0"},
                             {"notes", QJsonArray {QJsonObject {{"noteType", "New"},
                                                                {"content", QJsonObject {{"en", QJsonArray {"Faster."}}}}}}}};
    server.route("/fw/Kestrel/index.json", HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    server.route("/fw/Kestrel/patch-notes.json", HttpsTestServer::ok(QJsonDocument(notes).toJson(QJsonDocument::Compact)));
    server.route("/fw/Kestrel/kestrel-main-1.13.0.bin", HttpsTestServer::ok(image));
    return image;
}

namespace {

const QColor infoColour(0x3D, 0x8D, 0xF5);

// How full a failed update's bar is: on the row where the error colour runs
// longest (the bar's part; the message's letters run shorter), that run
// over it and the track after it; -1 where no bar is seen.
double failedBarFill(const QImage &image, const QRect &area)
{
    const QColor track(0x2C, 0x2E, 0x31);
    const auto near = [&](int x, int y, const QColor &colour) { return colourNear(image.pixelColor(x, y), colour, 12); };
    int longest = 0;
    double fill = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            int end = x;
            while (end <= area.right() && near(end, y, errorColour))
                ++end;
            int trackEnd = end;
            while (trackEnd <= area.right() && near(trackEnd, y, track))
                ++trackEnd;
            if (end - x > longest) {
                longest = end - x;
                fill = double(end - x) / (trackEnd - x);
            }
            x = end;
        }
    }
    return longest >= 20 ? fill : -1;
}
const QString downloadFailure =
    QStringLiteral("Update failed. Please check Internet Connection and restart the update.");
const QByteArray kestrelImagePath("/fw/Kestrel/kestrel-main-1.13.0.bin");

} // namespace

bool TestMainWindowGui::startWithFirmwareServer(HttpsTestServer &server, const QString &setup, const QPoint &tile)
{
    if (!useTestProgram(server))
        return false;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("FwUpdate/serverUrl"), server.url(QStringLiteral("/fw")).toString());
    settings.sync();
    m_extraLoggingRules = QStringLiteral("\nui.fw_upd.versions_model.debug=true\nui.fw_upd.notification.debug=true");
    if (!startProgram({setup}, 1) || !pointerTo(offWindow))
        return false;
    if (!waitForImage([&](const QImage &image) { return image.pixelColor(tile) != homeBackground; }))
        return false;
    // The index has come: the update-available notice.
    return waitForOutput(QStringLiteral("Show UpdatesAvailable"));
}

bool TestMainWindowGui::startForFirmware(HttpsTestServer &server, const QString &setup)
{
    if (!startWithFirmwareServer(server, setup))
        return false;
    if (!clickAt(kestrelTile) || !waitForOutput(QStringLiteral("Update active device Device(Kestrel")))
        return false;
    return clickAt(subScreenIcon(3)) && pointerTo(offWindow);
}

std::optional<QPoint> TestMainWindowGui::failurePopupCancel(const QRect &area, const QString &shot)
{
    std::optional<QPoint> bar;
    QImage failed;
    if (!waitForImage([&](const QImage &image) {
            failed = image;
            return (bar = colourIn(image, area, errorColour, 12)).has_value();
        })
        || grab(shot).isNull())
        return std::nullopt;
    // The button's rows hold a run of its colour as wide as it (124), the
    // empty bar's a longer one.
    for (int y = area.bottom(); y > bar->y(); --y) {
        int first = -1;
        int count = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (colourNear(failed.pixelColor(x, y), neutral500, 6)) {
                first = first < 0 ? x : first;
                ++count;
            }
        }
        if (count >= 100 && count <= 140)
            return QPoint(first + count / 2, y - 8);
    }
    return std::nullopt;
}

bool TestMainWindowGui::downloadFailsAndIsClosed(const QRect &area, const QString &shot)
{
    const std::optional<QPoint> update = steadyButton(area, accent500);
    if (!update || !clickAt(*update) || !pointerTo(offWindow)
        || !waitForOutput(QStringLiteral("ui.fw_upd.popup: ") + downloadFailure))
        return false;
    const std::optional<QPoint> cancel = failurePopupCancel(area, shot);
    return cancel && clickAt(*cancel) && pointerTo(offWindow)
           && waitForImage([&](const QImage &image) { return !colourIn(image, area, errorColour, 12); });
}

std::optional<QPoint> TestMainWindowGui::offerAfterAVisitElsewhere(const QRect &area)
{
    if (!clickAt(subScreenIcon(1)) || !pointerTo(offWindow)
        || settled([](const QImage &image) { return accentAt(image, subScreenIcon(1)); }).isNull()
        || !clickAt(subScreenIcon(3)) || !pointerTo(offWindow))
        return std::nullopt;
    return steadyButton(area, accent500);
}

QStringList TestMainWindowGui::popupLines(qsizetype from) const
{
    QStringList lines;
    static const QRegularExpression line(QStringLiteral("ui\\.fw_upd\\.popup: (.*)$"));
    for (const QString &text : m_output.mid(from).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch())
            lines.append(match.captured(1));
    }
    return lines;
}

// From the product settings' confirmation to the keyboard back with 1.13.0.
void TestMainWindowGui::firmwareUpdateByClicks()
{
    HttpsTestServer server;
    offerKestrel113(server);
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    // The confirmation with its highlighted Update.
    const std::optional<QPoint> update = steadyButton(area, accent500);
    QVERIFY2(update, qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-confirmation.png")).isNull());
    const qsizetype runStart = m_output.size();
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation")), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-installing.png")).isNull());
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output));
    // The full bar's line follows the end's, unless the update's last report came with it.
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: 100%")), qPrintable(m_output));
    QVERIFY2(m_output.mid(runStart).contains(QStringLiteral("Commit upgrade")), qPrintable(m_output));

    // Stages and rising percentages, then the end.
    const QStringList lines = popupLines(runStart);
    QVERIFY2(lines.contains(QStringLiteral("Firmware Installation")), qPrintable(lines.join(QLatin1Char('|'))));
    QList<double> percentages;
    for (const QString &text : lines) {
        if (text.endsWith(QLatin1Char('%')))
            percentages.append(text.chopped(1).toDouble());
    }
    QVERIFY2(percentages.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(std::is_sorted(percentages.cbegin(), percentages.cend()), qPrintable(lines.join(QLatin1Char('|'))));
    // Qt hands on progress at most 25 times a second: on a loaded machine the
    // run can end before its last percentage reaches the popup.
    QVERIFY2(percentages.last() > percentages.first(), qPrintable(lines.join(QLatin1Char('|'))));

    // The popup's Finish, highlighted.
    const std::optional<QPoint> finish = steadyButton(area, accent500);
    QVERIFY(finish);
    QVERIFY(!grab(QStringLiteral("firmware-complete.png")).isNull());
    QVERIFY2(waitForOutput(QStringLiteral("Device initialized Device(Kestrel"), 2), qPrintable(m_output));
    QVERIFY(clickAt(*finish));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !colourIn(image, area, accent500); }));

    // Back on home after the restart: the keyboard's product settings show its new version.
    const qsizetype back = m_output.size();
    QVERIFY(waitForImage([](const QImage &image) { return image.pixelColor(kestrelTile) != homeBackground; }));
    QVERIFY(clickAt(kestrelTile));
    QVERIFY(waitForOutput(QStringLiteral("Update active device Device(Kestrel"), 2));
    QVERIFY(clickAt(subScreenIcon(3)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     m_output += QString::fromUtf8(m_program.readAll());
                     return m_output.mid(back).contains(QStringLiteral("current: \"1.13.0\""));
                 },
                 30000),
             qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-after-update.png")).isNull());
    // What the emulated keyboard holds says so too.
    constexpr int KestrelModelId = 0x0210;
    QTRY_COMPARE_WITH_TIMEOUT(AppTest::emulatedDevice(AppTest::emulatorState(m_home->path()), KestrelModelId)
                                  .value(QStringLiteral("firmware"))
                                  .toObject()
                                  .value(QStringLiteral("main"))
                                  .toString(),
                              QStringLiteral("1.13.0"), 20000);
}

// Its output on a pipe whose reader holds it open and never reads (a pager
// left on its first page), with debug logging that fills it at once: the
// installation from the product settings completes all the same, the
// keyboard at 1.13.0. What the program says is read from its log files.
void TestMainWindowGui::firmwareUpdateWithOutputNobodyReads()
{
    HttpsTestServer server;
    offerKestrel113(server);
    const QString fifo = m_home->filePath(QStringLiteral("output"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    (void)::fcntl(reader, F_SETPIPE_SZ, 4096);
    // Standard error with it: the channels are merged.
    m_program.setStandardOutputFile(fifo);
    m_outputLogs = m_home->filePath(QStringLiteral("data/Norvane/Tavrin/logs"));
    m_extraEnvironment.insert(QStringLiteral("QT_LOGGING_RULES"),
                              QStringLiteral("*.debug=true\nqt.*.debug=false\nqt.qpa.input.events.debug=true"));
    // Full long before the installation, as a long stay fills the usual queue.
    m_extraEnvironment.insert(QStringLiteral("TAVRIN_STDERR_QUEUE_BYTES"), QStringLiteral("65536"));
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output.right(5000)));
    const std::optional<QPoint> update = steadyButton(dialogArea(m_geometry), accent500);
    QVERIFY2(update, qPrintable(m_output.right(5000)));
    const qsizetype runStart = m_output.size();
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation")), qPrintable(m_output.right(5000)));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output.right(5000)));
    QVERIFY2(!m_output.mid(runStart).contains(QStringLiteral("Firmware update failed")),
             qPrintable(m_output.mid(runStart).right(5000)));
    QTRY_COMPARE_WITH_TIMEOUT(emulated(kestrelModelId).value(QStringLiteral("firmware")).toObject().value(
                                  QStringLiteral("main")).toString(),
                              QStringLiteral("1.13.0"), 20000);
    // And SIGTERM ends it by its quit, the pipe still unread.
    QVERIFY2(stopProgram(), qPrintable(m_output.right(5000)));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY2(m_output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(m_output.right(5000)));
    char first[64] = {};
    QVERIFY(::read(reader, first, sizeof first) > 0);
}

// On a D-Bus notification area the exported menu's Quit is off while the
// firmware installs, a click on it then doing nothing, and on again after:
// then it ends the program.
void TestMainWindowGui::dbusTrayQuitOffWhileFirmwareInstalls()
{
    HttpsTestServer server;
    offerKestrel113(server);
    DBusTray tray;
    QVERIFY(tray.hasBus() && tray.start());
    useBusOf(tray);
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output));
    QVERIFY2(tray.item().has_value(), qPrintable(m_output));
    QCOMPARE(tray.rows(), exportedRows(DBusTray::english, true));
    const std::optional<QPoint> update = steadyButton(dialogArea(m_geometry), accent500);
    QVERIFY2(update, qPrintable(m_output));
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(tray.changed(QStringLiteral("enabled=false label=Quit")), qPrintable(m_output));
    // Read after the click was handled, Quit still off: the click met it off.
    QCOMPARE(tray.click(QStringLiteral("Quit")), exportedRows(DBusTray::english, false));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output));
    QVERIFY2(tray.changed(QStringLiteral("enabled=true label=Quit")), qPrintable(m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY2(!m_output.contains(QStringLiteral("Application is about to quit")), qPrintable(m_output));

    (void)tray.click(QStringLiteral("Quit"));
    QVERIFY2(m_program.state() == QProcess::NotRunning || m_program.waitForFinished(30000), qPrintable(m_output));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

// The keyboard goes half way through the transfer and stays away; the bar
// stands where the installation got to, about half full.
void TestMainWindowGui::firmwareUpdateUnplugged()
{
    HttpsTestServer server;
    offerKestrel113(server);
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel-dfu-unplug")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    const std::optional<QPoint> update = steadyButton(area, accent500);
    QVERIFY2(update, qPrintable(m_output));
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Update failed. Device was disconnected in process. Please "
                                          "replug your device and try again.")),
             qPrintable(m_output));
    const QImage failed = settled([&](const QImage &image) { return failedBarFill(image, area) > 0; });
    QVERIFY(!failed.isNull());
    const double fill = failedBarFill(failed, area);
    QVERIFY2(fill > 0.4 && fill < 0.6, qPrintable(QString::number(fill) + u'\n' + m_output));
    const std::optional<QPoint> cancel = failurePopupCancel(area, QStringLiteral("firmware-unplugged.png"));
    QVERIFY(cancel);
    QVERIFY(clickAt(*cancel));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !colourIn(image, area, errorColour, 12); }));
    QVERIFY(!m_output.contains(QStringLiteral("Device initialized Device(Kestrel"), Qt::CaseSensitive)
            || m_output.count(QStringLiteral("Device initialized Device(Kestrel")) == 1);
}

// "Install now" in the patch notes of the update's notification: the
// keyboard's dock and numpad, which the index does not list, are left as they
// are, and its Main MCU reaches 1.13.0 as from the product settings; the
// popup then says that the update is complete, in one line where the
// installation's text takes three.
void TestMainWindowGui::firmwareUpdateFromTheNotification()
{
    HttpsTestServer server;
    offerKestrel113(server);
    QVERIFY2(startWithFirmwareServer(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const auto firmwareState = [&] {
        return AppTest::emulatedDevice(AppTest::emulatorState(m_home->path()), kestrelModelId)
            .value(QStringLiteral("firmware"))
            .toObject();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!firmwareState().value(QStringLiteral("modules")).toArray().isEmpty(), 20000);
    const QJsonArray modules = firmwareState().value(QStringLiteral("modules")).toArray();
    QVERIFY(firmwareState().value(QStringLiteral("main")).toString() != QLatin1String("1.13.0"));

    QVERIFY(clickUntil(notificationsButton, [](const QImage &image) { return accentAt(image, notificationsButton); }));
    // The notice's links in the accent colour, "View patch notes" the first.
    std::optional<QRect> links;
    QVERIFY(waitForImage([&](const QImage &image) {
        return (links = accentBox(image, QRect(72, 100, 504, 200))).has_value();
    }));
    QVERIFY(!grab(QStringLiteral("firmware-notification.png")).isNull());
    QVERIFY(clickAt(QPoint(links->left() + 16, links->center().y())));
    QVERIFY(pointerTo(offWindow));
    // The patch notes' highlighted Install now, in their buttons' row.
    const QPoint centre(m_geometry.width() / 2, m_geometry.height() / 2);
    const std::optional<QPoint> install = steadyButton(QRect(centre.x() - 240, centre.y() + 120, 480, 120), accent500);
    QVERIFY2(install, qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-patch-notes.png")).isNull());
    const qsizetype runStart = m_output.size();
    QVERIFY(clickAt(*install));
    QVERIFY(pointerTo(offWindow));

    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation")), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output));
    const QString run = m_output.mid(runStart);
    QVERIFY2(!run.contains(QStringLiteral("Cannot find")) && !run.contains(QStringLiteral("Firmware update failed")),
             qPrintable(run));
    QCOMPARE(server.count(QStringLiteral("/fw/Kestrel/kestrel-main-1.13.0.bin")), 1);

    // Done: Finish, and the explanation in one line of about 15 pixels, below
    // the title, where the installation's three lines reach 40 down.
    QVERIFY(steadyButton(dialogArea(m_geometry), accent500));
    const QRect explanation(centre.x() - 224, centre.y() - 66, 448, 64);
    QVERIFY(waitForImage([&](const QImage &image) {
        const int height = textHeight(image, explanation);
        return height > 0 && height <= 20;
    }));
    QVERIFY(!grab(QStringLiteral("firmware-notification-complete.png")).isNull());

    // What the emulated keyboard holds: the new main firmware, the modules' as they were.
    QTRY_COMPARE_WITH_TIMEOUT(firmwareState().value(QStringLiteral("main")).toString(), QStringLiteral("1.13.0"),
                              20000);
    QCOMPARE(firmwareState().value(QStringLiteral("modules")).toArray(), modules);
}

// A firmware download that fails, and Cancel on its popup: back on the
// product settings from another sub-screen the offer comes again, not the
// failure, and the firmware view's button is Update, which asks before
// updating without checking again.
void TestMainWindowGui::firmwareDownloadFailedOffersAgain()
{
    HttpsTestServer server;
    offerKestrel113(server);
    server.route("/fw/Kestrel/kestrel-main-1.13.0.bin", HttpsTestServer::status(500));
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    QVERIFY2(downloadFailsAndIsClosed(area, QStringLiteral("firmware-download-failed.png")), qPrintable(m_output));
    const qsizetype checks = server.count(QStringLiteral("/fw/Kestrel/index.json"));

    const std::optional<QPoint> offered = offerAfterAVisitElsewhere(area);
    QVERIFY2(offered, qPrintable(m_output));
    const QImage offer = grab(QStringLiteral("firmware-offer-after-failure.png"));
    QVERIFY(!colourIn(offer, area, errorColour, 12));
    // Declined by its Cancel, left of Update in its row.
    const std::optional<QPoint> decline =
        buttonIn(offer, QRect(area.left(), offered->y() - 8, offered->x() - area.left() - 70, 16), neutral500);
    QVERIFY(decline);
    QVERIFY(clickAt(*decline));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !buttonIn(image, area, accent500); }));

    // The firmware view's highlighted button, right of its title row.
    const QRect viewRow(168, 120, 380, 60);
    const std::optional<QPoint> viewButton = steadyButton(viewRow, accent500);
    QVERIFY(viewButton);
    QVERIFY(clickAt(*viewButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(steadyButton(area, accent500));
    QVERIFY(!grab(QStringLiteral("firmware-view-update-asks.png")).isNull());
    QCOMPARE(server.count(QStringLiteral("/fw/Kestrel/index.json")), checks);
}

// A failed download, Cancel, and a new attempt from the offer shown again:
// while its image downloads its popup shows no word of the failure, only the
// status icon in its row and beside it the word of the download, as the
// software update's does; then the keyboard holds 1.13.0 and the notice of
// the installed update names that version.
void TestMainWindowGui::firmwareRetryShowsItsOwnRun()
{
    HttpsTestServer server;
    const QByteArray image = offerKestrel113(server);
    server.route(kestrelImagePath, HttpsTestServer::status(500));
    // The image is held later while the window is looked at, however long a
    // loaded machine takes.
    m_extraEnvironment.insert(QStringLiteral("TAVRIN_TEST_TRANSFER_TIMEOUT_MS"), QStringLiteral("600000"));
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    QVERIFY2(downloadFailsAndIsClosed(area, QStringLiteral("firmware-retry-failed.png")), qPrintable(m_output));

    // Away and back: the offer again, and this time the image comes, once
    // the test has seen the popup of the download.
    server.route(kestrelImagePath, HttpsTestServer::held(HttpsTestServer::ok(image)));
    const std::optional<QPoint> again = offerAfterAVisitElsewhere(area);
    QVERIFY2(again, qPrintable(m_output));
    const qsizetype runStart = m_output.size();
    const QString downloadingLine = QStringLiteral("ui.fw_upd.popup: Firmware Downloading");
    const int downloadingBefore = int(m_output.count(downloadingLine));
    QVERIFY(clickAt(*again));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(server.isHeld(kestrelImagePath), 20000);
    // The popup's status row, below its explanation: the icon in the info
    // colour at its left, and beside it in that colour too the download's
    // short word, not the failure's text, which runs on across the row; no
    // error colour anywhere.
    const QPoint centre(m_geometry.width() / 2, m_geometry.height() / 2);
    const QRect statusIcon(centre.x() - 232, centre.y() + 5, 24, 24);
    const QRect statusText(centre.x() - 200, centre.y() + 5, 440, 24);
    const auto litIn = [](const QImage &image, const QRect &rect) {
        int lit = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                lit += image.pixelColor(x, y).blue() > 100;
        return lit;
    };
    const QRect word = statusText.adjusted(0, 0, -240, 0);
    QImage downloading;
    QVERIFY(waitForImage([&](const QImage &image) {
        downloading = image;
        return colourIn(image, statusIcon, infoColour, 40).has_value() && colourIn(image, word, infoColour, 40);
    }));
    QVERIFY(!grab(QStringLiteral("firmware-retry-downloading.png")).isNull());
    const int beyond = litIn(downloading, statusText.adjusted(200, 0, 0, 0));
    QVERIFY2(beyond == 0, qPrintable(QString::number(beyond)));
    QVERIFY2(waitForOutput(downloadingLine, downloadingBefore + 1), qPrintable(m_output.mid(runStart)));
    QCOMPARE(popupLines(runStart).value(0), QStringLiteral("Firmware Downloading"));
    QVERIFY(!colourIn(downloading, area, errorColour, 12));
    QVERIFY2(!m_output.mid(runStart).contains(downloadFailure), qPrintable(m_output.mid(runStart)));

    server.release(kestrelImagePath);
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Installed: Firmware update version 1.13.0 for Kestrel installed")),
             qPrintable(m_output.mid(runStart)));
    const QStringList lines = popupLines(runStart);
    for (const QString &line : lines)
        QVERIFY2(!line.startsWith(u"Update failed"), qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(!m_output.mid(runStart).contains(QStringLiteral("Firmware update version 1.12.0")),
             qPrintable(m_output.mid(runStart)));
    QTRY_COMPARE_WITH_TIMEOUT(emulated(kestrelModelId).value(QStringLiteral("firmware")).toObject().value(
                                  QStringLiteral("main")).toString(),
                              QStringLiteral("1.13.0"), 20000);
}

// The hub's Kestrel, a node, updated from its product settings: the node
// restarts behind its hub, comes back, and the run ends as a success; its
// product settings show 1.13.0 and offer nothing further.
void TestMainWindowGui::firmwareUpdateOfAHubNode()
{
    HttpsTestServer server;
    offerKestrel113(server);
    // The hub's three devices side by side, the keyboards in the order they
    // came: its Kestrel is the one whose tile makes it active.
    const QList<QPoint> tiles {QPoint(290, 330), QPoint(716, 330), QPoint(1140, 330)};
    static const QRegularExpression activated(QStringLiteral("Update active device Device\\((?!null)"));
    const auto openKestrel = [&] {
        for (const QPoint &tile : tiles.mid(0, 2)) {
            const qsizetype from = m_output.size();
            if (!waitForImage([&](const QImage &image) { return image.pixelColor(tiles.last()) != homeBackground; })
                || !clickAt(tile)
                || !QTest::qWaitFor(
                    [&] {
                        m_output += QString::fromUtf8(m_program.readAll());
                        return m_output.indexOf(activated, from) >= 0;
                    },
                    20000))
                return false;
            if (m_output.indexOf(QStringLiteral("Update active device Device(Kestrel"), from) >= 0)
                return clickAt(subScreenIcon(3)) && pointerTo(offWindow);
            // Home again, the other keyboard no longer active.
            const qsizetype left = m_output.size();
            if (!clickAt(homeButton)
                || !QTest::qWaitFor(
                    [&] {
                        m_output += QString::fromUtf8(m_program.readAll());
                        return m_output.indexOf(QStringLiteral("Update active device Device(null)"), left) >= 0;
                    },
                    20000))
                return false;
        }
        return false;
    };
    QVERIFY2(startWithFirmwareServer(server, QStringLiteral("eyrie-hub"), tiles.last()), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-hub-home.png")).isNull());
    QVERIFY2(openKestrel(), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    const std::optional<QPoint> update = steadyButton(area, accent500);
    QVERIFY(!grab(QStringLiteral("firmware-hub-node-offer.png")).isNull());
    QVERIFY2(update, qPrintable(m_output));
    const qsizetype runStart = m_output.size();
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output.mid(runStart)));
    const QString run = m_output.mid(runStart);
    QVERIFY2(run.contains(QStringLiteral("Notify node disconnected. Node 1"))
                 && run.contains(QStringLiteral("Notify node connected. Node 1")),
             qPrintable(run));
    QVERIFY2(!run.contains(QStringLiteral("Update failed")), qPrintable(run));
    QVERIFY2(waitForOutput(QStringLiteral("Installed: Firmware update version 1.13.0 for Kestrel installed")),
             qPrintable(m_output.mid(runStart)));
    const std::optional<QPoint> finish = steadyButton(area, accent500);
    QVERIFY(finish);
    QVERIFY(!grab(QStringLiteral("firmware-hub-node-complete.png")).isNull());
    QVERIFY(clickAt(*finish));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !colourIn(image, area, accent500); }));

    // The node back: its product settings show its new version, and no offer.
    const qsizetype back = m_output.size();
    QVERIFY2(openKestrel(), qPrintable(m_output.mid(back)));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     m_output += QString::fromUtf8(m_program.readAll());
                     return m_output.mid(back).contains(QStringLiteral("current: \"1.13.0\""));
                 },
                 30000),
             qPrintable(m_output.mid(back)));
    // The versions' line after it: nothing newer.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     m_output += QString::fromUtf8(m_program.readAll());
                     const QString since = m_output.mid(back);
                     return since.indexOf(QStringLiteral("newVersionAvailable:"),
                                          since.indexOf(QStringLiteral("current: \"1.13.0\"")))
                         >= 0;
                 },
                 30000),
             qPrintable(m_output.mid(back)));
    const QString since = m_output.mid(back);
    const qsizetype verdict =
        since.indexOf(QStringLiteral("newVersionAvailable:"), since.indexOf(QStringLiteral("current: \"1.13.0\"")));
    QVERIFY2(since.mid(verdict).startsWith(u"newVersionAvailable: false"), qPrintable(since));
    const QImage shown = settled([](const QImage &) { return true; });
    QVERIFY(!shown.isNull());
    QVERIFY(!buttonIn(shown, area, accent500));
    QVERIFY(!grab(QStringLiteral("firmware-hub-node-after-update.png")).isNull());
    // Nor was the node, back, offered an update anywhere.
    QVERIFY2(!m_output.mid(runStart).contains(QStringLiteral("Show UpdatesAvailable")),
             qPrintable(m_output.mid(runStart)));
    QTRY_COMPARE_WITH_TIMEOUT(emulated(kestrelModelId).value(QStringLiteral("firmware")).toObject().value(
                                  QStringLiteral("main")).toString(),
                              QStringLiteral("1.13.0"), 20000);
}

// The session's end (SIGTERM; SIGHUP and SIGTERM, as a logout sends them) or
// its lock meets the installation as its image goes to the keyboard, logind
// a stand-in on a system bus of the test's own: the installation completes
// and the keyboard holds the new version; sleep and shutdown were held off
// from the installation's start to its end. The quit then comes, exit 0;
// the lock takes the keyboard away once it is done, the unlock brings it
// back.
void TestMainWindowGui::firmwareInstallationOutlastsTheSession_data()
{
    QTest::addColumn<QList<int>>("sent");
    QTest::newRow("SIGTERM") << QList<int>{SIGTERM};
    QTest::newRow("SIGHUP, SIGTERM") << QList<int>{SIGHUP, SIGTERM};
    QTest::newRow("session lock") << QList<int>();
}

void TestMainWindowGui::firmwareInstallationOutlastsTheSession()
{
    QFETCH(QList<int>, sent);
    PrivateBus systemBus;
    QVERIFY(systemBus.isRunning());
    LogindStandIn logind(systemBus);
    QVERIFY(logind.start());
    m_extraEnvironment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address());
    HttpsTestServer server;
    offerKestrel113(server);
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const std::optional<QPoint> update = steadyButton(dialogArea(m_geometry), accent500);
    QVERIFY2(update, qPrintable(m_output));
    // The session's lock reaches the program once it has registered.
    QTRY_VERIFY_WITH_TIMEOUT(logind.manager.askedPid == uint(m_program.processId()), 20000);
    const qsizetype runStart = m_output.size();
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation")), qPrintable(m_output.mid(runStart)));
    if (sent.isEmpty()) {
        emit logind.session.Lock();
    } else {
        for (const int signal : std::as_const(sent))
            ::kill(m_program.processId(), signal);
    }
    QTRY_COMPARE_WITH_TIMEOUT(logind.manager.inhibits,
                              QStringList{"sleep:shutdown|Tavrin|Installing the firmware of Kestrel|block"}, 10000);
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output.mid(runStart)));
    QTRY_VERIFY_WITH_TIMEOUT(logind.manager.released(), 20000);
    QVERIFY2(!m_output.mid(runStart).contains(QStringLiteral("Update failed")), qPrintable(m_output.mid(runStart)));
    if (sent.isEmpty()) {
        // Then the lock's way, and back at the unlock.
        QVERIFY2(waitForOutput(QStringLiteral("Device removed Device(Kestrel"),
                               int(m_output.left(runStart).count(QStringLiteral("Device removed Device(Kestrel"))) + 2),
                 qPrintable(m_output.mid(runStart)));
        const int initialized = int(m_output.count(QStringLiteral("Device initialized Device(Kestrel")));
        emit logind.session.Unlock();
        QVERIFY2(waitForOutput(QStringLiteral("Device initialized Device(Kestrel"), initialized + 1),
                 qPrintable(m_output.mid(runStart)));
    } else {
        QVERIFY2(m_output.mid(runStart).contains(
                     QStringLiteral("The quit waits until the firmware installation of Kestrel has ended")),
                 qPrintable(m_output.mid(runStart)));
        QVERIFY2(endsByItsQuit(), qPrintable(m_output));
    }
    QTRY_COMPARE_WITH_TIMEOUT(kestrelMainFirmware(), QStringLiteral("1.13.0"), 20000);
}

namespace {

// An image the emulated keyboard takes a while to install: what a case does
// meanwhile (a minimise, a close, a later start) comes well within it.
constexpr int slowImageSize = 16 * 1024 * 1024;

// Where the firmware popup says that Tavrin ends once the installation has
// ended: its buttons' row, at its foot, left of where the buttons come.
QRect quitWaitsLine(const QRect &window)
{
    const QPoint centre(window.width() / 2, window.height() / 2);
    return QRect(centre.x() - 224, centre.y() + 66, 300, 30);
}

const QString quitWaits = QStringLiteral("The quit waits until the firmware installation of Kestrel has ended");

} // namespace

bool TestMainWindowGui::startKestrelInstallation(HttpsTestServer &server, const QString &setup)
{
    offerKestrel113(server, slowImageSize);
    if (!startForFirmware(server, setup))
        return false;
    const std::optional<QPoint> update = steadyButton(dialogArea(m_geometry), accent500);
    return update && clickAt(*update) && pointerTo(offWindow)
           && waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation"));
}

bool TestMainWindowGui::endsByItsQuit()
{
    // Waited for with this process's events: a server of the test's may
    // have to answer the program first.
    return QTest::qWaitFor([&] { return m_program.state() == QProcess::NotRunning; }, 60000)
           && m_program.exitStatus() == QProcess::NormalExit && m_program.exitCode() == 0;
}

QString TestMainWindowGui::kestrelMainFirmware() const
{
    return emulated(kestrelModelId).value(QStringLiteral("firmware")).toObject().value(QStringLiteral("main")).toString();
}

bool TestMainWindowGui::startAgain()
{
    QProcess second;
    second.setProcessEnvironment(programEnvironment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(m_programPath, QStringList());
    return second.waitForFinished(30000) && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
}

// Without a tray, a close during the installation (the title bar's, after
// its minimise has put the window aside and the task bar brought it back;
// the window manager's) or a signal's quit leaves the window up, its popup
// saying that Tavrin ends once the installation has ended; then it ends,
// exit 0, the keyboard at 1.13.0. A later start meanwhile takes a close
// back, and the program runs on after the installation; a signal's quit
// it leaves as it is.
void TestMainWindowGui::closeDuringTheInstallationWaitsInTheWindow_data()
{
    QTest::addColumn<QString>("quit");
    QTest::addColumn<bool>("laterStart");
    QTest::addColumn<QString>("shot");
    QTest::newRow("title bar's close") << "title bar" << false << "title-bar-close";
    QTest::newRow("window manager's close") << "window manager" << false << "window-manager-close";
    QTest::newRow("close then a later start") << "title bar" << true << "close-later-start";
    QTest::newRow("signal then a later start") << "signal" << true << "signal-later-start";
}

void TestMainWindowGui::closeDuringTheInstallationWaitsInTheWindow()
{
    QFETCH(QString, quit);
    QFETCH(bool, laterStart);
    QFETCH(QString, shot);
    HttpsTestServer server;
    const qsizetype runStart = m_output.size();
    QVERIFY2(startKestrelInstallation(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const QRect saying = quitWaitsLine(m_geometry);
    const QImage installing = settled([](const QImage &) { return true; });
    QVERIFY(!installing.isNull());
    QCOMPARE(textHeight(installing, saying), 0);

    if (quit == u"title bar") {
        QVERIFY2(clickTitleBarButton(titleBarMinimise, iconicState), qPrintable(m_output));
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
        QVERIFY(QTest::qWaitFor([&] { return wmState(m_window) == normalState; }, 30000));
        QVERIFY2(clickTitleBarButton(titleBarClose, normalState), qPrintable(m_output));
    } else if (quit == u"window manager") {
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_window)}));
        QVERIFY(keys({QStringLiteral("alt+F4")}));
    } else {
        QCOMPARE(::kill(m_program.processId(), SIGTERM), 0);
    }
    QVERIFY2(waitForOutput(quitWaits), qPrintable(m_output.mid(runStart)));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Tavrin ends once the installation has ended")),
             qPrintable(m_output.mid(runStart)));
    QImage waiting;
    QVERIFY(waitForImage([&](const QImage &image) {
        waiting = image;
        return textHeight(image, saying) > 8;
    }));
    QCOMPARE(wmState(m_window), normalState);
    QVERIFY(!grab(QStringLiteral("firmware-quit-waits-%1.png").arg(shot)).isNull());
    QVERIFY2(!m_output.mid(runStart).contains(QStringLiteral("Complete successfully")),
             "(the installation ended before the case was through)");

    const int initialized = int(m_output.count(QStringLiteral("Device initialized Device(Kestrel")));
    const bool takenBack = laterStart && quit != u"signal";
    if (laterStart) {
        QVERIFY(startAgain());
        const QString told = takenBack ? QStringLiteral("A later start takes the window's close back")
                                       : QStringLiteral("A later start leaves the quit waiting for the installation's end");
        QVERIFY2(waitForOutput(told), qPrintable(m_output.mid(runStart)));
        QVERIFY(waitForImage([&](const QImage &image) { return (textHeight(image, saying) > 8) != takenBack; }));
        QCOMPARE(wmState(m_window), normalState);
    }
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output.mid(runStart)));
    if (takenBack) {
        // The keyboard back from its restart, the program with it.
        QVERIFY2(waitForOutput(QStringLiteral("Device initialized Device(Kestrel"), initialized + 1),
                 qPrintable(m_output.mid(runStart)));
        QCOMPARE(m_program.state(), QProcess::Running);
        QVERIFY2(!m_output.contains(QStringLiteral("Application is about to quit")), qPrintable(m_output.mid(runStart)));
    } else {
        QVERIFY2(endsByItsQuit(), qPrintable(m_output));
        m_output += QString::fromUtf8(m_program.readAll());
    }
    // Said where the program does run on, and only there.
    QCOMPARE(m_output.mid(runStart).contains(QStringLiteral("ui.fw_upd.popup: Tavrin runs on after the installation")),
             takenBack);
    QTRY_COMPARE_WITH_TIMEOUT(kestrelMainFirmware(), QStringLiteral("1.13.0"), 20000);
}

// The keyboard goes half way through an installation that a quit without a
// tray waits for. A close's: the window stays with the failure, says
// nothing more of a quit, and its close then ends the program, exit 0,
// nothing told elsewhere. A signal's: the program ends, exit 0, once the
// notification server has the notice of the failure, which names what
// failed; the next start says it, once.
void TestMainWindowGui::failedInstallationBehindAWaitingQuitIsTold_data()
{
    QTest::addColumn<QString>("quit");
    QTest::newRow("close") << "close";
    QTest::newRow("signal") << "signal";
}

void TestMainWindowGui::failedInstallationBehindAWaitingQuitIsTold()
{
    QFETCH(QString, quit);
    // The bus alone: no tray on it.
    DBusTray bus;
    QVERIFY(bus.hasBus());
    FakeNotificationServer notifications(bus.connect(QStringLiteral("notifications")));
    QVERIFY(notifications.start());
    GnomeSessionStandIn gnome(bus.connect(QStringLiteral("gnome-session")));
    QVERIFY(gnome.start());
    m_extraEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.busAddress());
    HttpsTestServer server;
    QVERIFY2(startKestrelInstallation(server, QStringLiteral("kestrel-dfu-unplug")), qPrintable(m_output));
    // GNOME's logout dialog can show the window with the hold.
    QTRY_COMPARE_WITH_TIMEOUT(gnome.manager.calls.value(0),
                              QStringLiteral("Inhibit Tavrin|%1|Installing the firmware of Kestrel|5").arg(m_window),
                              10000);
    if (quit == u"close")
        QVERIFY2(clickTitleBarButton(titleBarClose, normalState), qPrintable(m_output));
    else
        QCOMPARE(::kill(m_program.processId(), SIGTERM), 0);
    QVERIFY2(waitForOutput(quitWaits), qPrintable(m_output));
    const QString disconnected = QStringLiteral("Device was disconnected in process");
    const auto toldElsewhere = [&] {
        QList<FakeNotificationServer::Notice> told;
        for (const FakeNotificationServer::Notice &notice : std::as_const(notifications.notices)) {
            if (notice.summary == u"Firmware update failed")
                told.append(notice);
        }
        return told;
    };
    const QString said = QStringLiteral("added: The firmware update of Kestrel failed when Tavrin ran last. Update it "
                                        "again from its product settings.");
    m_extraLoggingRules += QStringLiteral("\ntoast.manager.debug=true");
    if (quit == u"close") {
        QVERIFY2(waitForOutput(QStringLiteral("The firmware installation of Kestrel failed: the window stays with the "
                                              "failure")),
                 qPrintable(m_output));
        QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Tavrin runs on after the installation")),
                 qPrintable(m_output));
        QVERIFY2(waitForOutput(disconnected), qPrintable(m_output));
        // The failure in the window, the error's bar and its Cancel; the
        // line of the quit gone.
        const QRect saying = quitWaitsLine(m_geometry);
        QVERIFY(failurePopupCancel(dialogArea(m_geometry), QStringLiteral("firmware-failure-kept-in-the-window.png")));
        QVERIFY(waitForImage([&](const QImage &image) { return textHeight(image, saying) == 0; }));
        QCOMPARE(wmState(m_window), normalState);
        QCOMPARE(m_program.state(), QProcess::Running);
        QVERIFY2(!m_output.contains(QStringLiteral("Application is about to quit")), qPrintable(m_output));
        // Read, and closed again: no installation to wait for, no tray.
        QVERIFY(!settled([](const QImage &) { return true; }).isNull());
        QVERIFY(clickAt(QPoint(m_geometry.width() - 16 - 32 * titleBarClose, 12)));
        QVERIFY2(endsByItsQuit(), qPrintable(m_output));
        QVERIFY(toldElsewhere().isEmpty());
        QVERIFY(!QSettings(settingsPath(), QSettings::IniFormat).contains(QStringLiteral("FwUpdate/failedBeforeTheQuit")));
        QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
        QVERIFY(pointerTo(offWindow));
        QVERIFY(!settled([](const QImage &) { return true; }).isNull());
        QVERIFY2(!m_output.contains(said), qPrintable(m_output));
        return;
    }
    QVERIFY2(endsByItsQuit(), qPrintable(m_output));
    m_output += QString::fromUtf8(m_program.readAll());
    const qsizetype failed = m_output.indexOf(disconnected);
    QVERIFY2(failed >= 0 && failed < m_output.indexOf(QStringLiteral("Application is about to quit")),
             qPrintable(m_output));
    QVERIFY2(!m_output.contains(QStringLiteral("Tavrin runs on after the installation")), qPrintable(m_output));
    const QList<FakeNotificationServer::Notice> told = toldElsewhere();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.constFirst().body, QStringLiteral("The firmware update of Kestrel failed, and Tavrin ended as asked. "
                                                    "Connect the device, start Tavrin and update it again."));
    QCOMPARE(told.constFirst().appName, QStringLiteral("Tavrin"));

    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(said), qPrintable(m_output));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("firmware-failure-told-at-the-next-start.png")).isNull());
    // Said once: the next start finds nothing more to say.
    QTRY_VERIFY_WITH_TIMEOUT(!QSettings(settingsPath(), QSettings::IniFormat)
                                  .contains(QStringLiteral("FwUpdate/failedBeforeTheQuit")),
                             20000);
    QCOMPARE(m_output.count(said), 1);
}

// With a tray, the window closed during the installation goes to the tray,
// and the program runs on; a later start brings it back with the
// installation's popup over it, where it came back bare, open to every
// click, the product settings' button alone saying that it updates.
void TestMainWindowGui::windowBackDuringTheInstallationShowsIt()
{
    DBusTray tray;
    QVERIFY(tray.hasBus() && tray.start());
    m_extraEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), tray.busAddress());
    HttpsTestServer server;
    QVERIFY2(startKestrelInstallation(server, QStringLiteral("kestrel")), qPrintable(m_output));
    QVERIFY2(tray.item().has_value(), qPrintable(m_output));
    QVERIFY2(clickTitleBarButton(titleBarClose, withdrawnState), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Main window released")), qPrintable(m_output));
    QVERIFY2(!m_output.contains(quitWaits), qPrintable(m_output));

    const QString firstFrame = QStringLiteral("Main window first frame");
    const int frames = int(m_output.count(firstFrame));
    QVERIFY(startAgain());
    QVERIFY2(QTest::qWaitFor([&] { return findWindowInState(normalState); }, 30000), qPrintable(m_output));
    QVERIFY(waitForGeometry([](const QRect &rect) { return !rect.isEmpty(); }));
    QVERIFY2(waitForOutput(firstFrame, frames + 1), qPrintable(m_output));
    // As it comes back, while the image still goes to the keyboard (a later
    // stage's change would bring the popup anyway).
    const QImage back = settled([](const QImage &) { return true; });
    QVERIFY(!back.isNull());
    QVERIFY(back.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                          .filePath(QStringLiteral("firmware-window-back-during-the-installation.png"))));
    m_output += QString::fromUtf8(m_program.readAll());
    QVERIFY2(!m_output.contains(QStringLiteral("ui.fw_upd.popup: Device Restart")),
             "(the transfer ended before the case was through)");
    // The popup's status row: its icon in the info colour.
    const QPoint centre(m_geometry.width() / 2, m_geometry.height() / 2);
    QVERIFY(colourIn(back, QRect(centre.x() - 232, centre.y() + 5, 24, 24), infoColour, 40));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(kestrelMainFirmware(), QStringLiteral("1.13.0"), 20000);
}

namespace {

// An X server of the case's own, with its window manager, which the case
// ends under the program; the group's stays for the cases after it. The
// test's tools and the program reach it through DISPLAY while it lives.
class OwnXServer
{
public:
    // `display`: its number (":7"), else one that is free.
    explicit OwnXServer(const QByteArray &display = {})
        : m_before(qgetenv("DISPLAY"))
    {
        // -noreset: a server that resets as its last client leaves (the look
        // below) refuses the window manager that comes meanwhile.
        QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset"),
                              QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1920x1200x24")};
        if (!display.isEmpty())
            arguments.prepend(QString::fromLatin1(display));
        m_server.start(QStringLiteral("Xvfb"), arguments);
        if (!m_server.waitForStarted())
            return;
        while (!m_server.canReadLine() && m_server.state() == QProcess::Running && m_server.waitForReadyRead(30000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (number.isEmpty())
            return;
        qputenv("DISPLAY", ':' + number);
        // A number told while the last server of that number still goes
        // takes no client yet.
        const auto connectable = [] {
            xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
            const bool connected = xcb_connection_has_error(connection) == 0;
            xcb_disconnect(connection);
            return connected;
        };
        if (!waitGiven(connectable, {m_server.processId()}))
            return;
        m_windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_windowManager.waitForStarted())
            return;
        m_managing = waitGiven(
                         [this] {
                             return rootHasProperty("_NET_SUPPORTING_WM_CHECK")
                                    || m_windowManager.state() == QProcess::NotRunning;
                         },
                         {m_server.processId(), m_windowManager.processId()})
                     && m_windowManager.state() == QProcess::Running;
    }
    ~OwnXServer()
    {
        qputenv("DISPLAY", m_before);
        m_windowManager.kill();
        m_windowManager.waitForFinished();
        m_server.kill();
        m_server.waitForFinished();
    }

    // The server runs, its window manager managing it.
    [[nodiscard]] bool running() const
    {
        return m_managing && m_server.state() == QProcess::Running && m_windowManager.state() == QProcess::Running;
    }
    // As a display manager ends it at a logout (SIGTERM), or as it crashes.
    bool end(int signal)
    {
        return ::kill(pid_t(m_server.processId()), signal) == 0 && m_server.waitForFinished(30000);
    }

private:
    QByteArray m_before;
    QProcess m_server;
    QProcess m_windowManager;
    bool m_managing = false;
};

} // namespace

// The X server ended under the program, as a logout's display manager ends
// it or as it crashes: idle, right after a colour was clicked, and while a
// firmware image goes to the keyboard. The program quits as on SIGTERM:
// the log says the display went, the quit waits for the installation (the
// keyboard then at 1.13.0), the colour is in the profile and on the dock,
// and the runtime folder's lock and socket go; exit 0.
void TestMainWindowGui::displayEndIsAQuit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("signal");
    // Set for the program: Qt's other event loop, which the program sets aside.
    QTest::addColumn<bool>("noGlib");
    // The scene graph the program draws with: OpenGL, as with a GPU, or the
    // software one, as the program chooses where the machine has none.
    QTest::addColumn<QString>("sceneGraph");
    // The platform plugin's own look at the connection meets its end before
    // the program's (TAVRIN_TEST_X_END_TO_THE_PLUGIN), as on a busy machine
    // where the connection breaks between the two.
    QTest::addColumn<bool>("pluginFirst");
    QTest::newRow("idle") << "idle" << SIGTERM << false << "opengl" << false;
    QTest::newRow("idle, QT_NO_GLIB set") << "idle" << SIGTERM << true << "opengl" << false;
    QTest::newRow("just after a colour") << "colour" << SIGTERM << false << "opengl" << false;
    QTest::newRow("a crash just after a colour") << "colour" << SIGKILL << false << "opengl" << false;
    QTest::newRow("during an installation") << "installation" << SIGTERM << false << "software" << false;
    QTest::newRow("a crash during an installation") << "installation" << SIGKILL << false << "software" << false;
    QTest::newRow("during an installation, opengl") << "installation" << SIGTERM << false << "opengl" << false;
    QTest::newRow("a crash during an installation, opengl")
        << "installation" << SIGKILL << false << "opengl" << false;
    QTest::newRow("during an installation, met by the plugin first")
        << "installation" << SIGTERM << false << "software" << true;
    // The next login's X server on the same display number, Tavrin started
    // there while the last session's copy still installs.
    QTest::newRow("a new login during an installation") << "new login" << SIGTERM << false << "software" << false;
}

void TestMainWindowGui::displayEndIsAQuit()
{
    QFETCH(QString, before);
    QFETCH(int, signal);
    QFETCH(bool, noGlib);
    QFETCH(QString, sceneGraph);
    QFETCH(bool, pluginFirst);
    if (pluginFirst)
        m_extraEnvironment.insert(QStringLiteral("TAVRIN_TEST_X_END_TO_THE_PLUGIN"), QStringLiteral("1"));
    if (noGlib)
        m_extraEnvironment.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
    if (sceneGraph == QLatin1String("software"))
        m_extraEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    OwnXServer display;
    QVERIFY(display.running());
    HttpsTestServer server;
    const auto deviceColour = [&] {
        return emulated(kestrelModelId).value(QStringLiteral("mediaDock")).toObject().value(QStringLiteral("menuColor")).toString();
    };
    const auto firmware = [&] {
        return emulated(kestrelModelId).value(QStringLiteral("firmware")).toObject().value(QStringLiteral("main")).toString();
    };
    const bool newLogin = before == QLatin1String("new login");
    const bool installing = before == QLatin1String("installation") || newLogin;
    if (installing) {
        // Long enough that the display's end comes within it on a loaded
        // machine too.
        offerKestrel113(server, slowImageSize);
        QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output));
        const std::optional<QPoint> update = steadyButton(dialogArea(m_geometry), accent500);
        QVERIFY2(update, qPrintable(m_output));
        QVERIFY(clickAt(*update));
        QVERIFY(pointerTo(offWindow));
        QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation")), qPrintable(m_output));
        QCOMPARE(firmware(), QStringLiteral("1.12.0"));
    } else {
        QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    }
    if (before == QLatin1String("colour")) {
        QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2), qPrintable(m_output));
        QTRY_VERIFY_WITH_TIMEOUT(!deviceColour().isEmpty(), 20000);
        QVERIFY(deviceColour() != QLatin1String("#00ff00"));
        QVERIFY(!settled([](const QImage &image) { return image.pixelColor(dockMenuColourTile) != panelBackground; })
                     .isNull());
        const QColor green(0x00, 0xFF, 0x00);
        QVERIFY(clickUntil(dockGreenPreset,
                           [&](const QImage &image) { return image.pixelColor(dockMenuColourTile) == green; }));
    }
    const QDir runtime(m_home->filePath(QStringLiteral("runtime")));
    QVERIFY(runtime.exists(QStringLiteral("Tavrin.lock")) && runtime.exists(QStringLiteral("Tavrin.socket")));
    const qsizetype ended = m_output.size();
    const QByteArray number = qgetenv("DISPLAY");
    QVERIFY(display.end(signal));
    std::optional<OwnXServer> next;
    QProcess later;
    QString laterOutput;
    const auto laterEnds = qScopeGuard([&later] {
        later.kill();
        later.waitForFinished();
    });
    if (newLogin) {
        next.emplace(number);
        QVERIFY(next->running());
        QCOMPARE(qgetenv("DISPLAY"), number);
        // Its emulation is one of its own: the old copy's state file keeps
        // what that copy's installation left on its Kestrel.
        QProcessEnvironment laterEnvironment = programEnvironment();
        laterEnvironment.insert(QStringLiteral("TAVRIN_EMULATOR_STATE"),
                                m_home->filePath(QStringLiteral("emulator-state-of-the-later-start.json")));
        later.setProcessEnvironment(laterEnvironment);
        later.setProcessChannelMode(QProcess::MergedChannels);
        later.start(m_programPath, {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
        QVERIFY2(AppTest::waitForOutput(later, laterOutput,
                                        QStringLiteral("this start waits for its end, then runs itself")),
                 qPrintable(laterOutput + m_output.mid(ended)));
    }
    QVERIFY2(waitUntil([this] { return m_program.state() == QProcess::NotRunning; }, 180000),
             qPrintable(m_output.mid(ended)));
    m_output += QString::fromUtf8(m_program.readAll());
    const QString since = m_output.mid(ended);
    const QString missed = AppTest::displayEndMissedTheQuit(m_program, since);
    QVERIFY2(missed.isEmpty(), qPrintable(missed + QLatin1Char('\n') + since));
    if (pluginFirst)
        QVERIFY2(since.contains(QStringLiteral("The X11 connection broke (error")), qPrintable(since));
    QCOMPARE(m_output.contains(QStringLiteral("QT_NO_GLIB is set aside")), noGlib);
    if (installing) {
        QVERIFY2(since.contains(QStringLiteral("The quit waits until the firmware installation of Kestrel has ended")),
                 qPrintable(since));
        QVERIFY2(since.contains(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(since));
        QCOMPARE(firmware(), QStringLiteral("1.13.0"));
    }
    if (newLogin) {
        // The later start runs as the copy, its window on the new server.
        // The first copy has ended: the later one's time is what counts.
        QVERIFY2(waitGiven(
                     [&] {
                         laterOutput += QString::fromUtf8(later.readAll());
                         return (laterOutput.contains(QStringLiteral("Device initialized Device(Kestrel"))
                                 && laterOutput.contains(QStringLiteral("Main window first frame")))
                                || later.state() == QProcess::NotRunning;
                     },
                     {later.processId()}, 60000),
                 qPrintable(laterOutput));
        QVERIFY2(later.state() == QProcess::Running, qPrintable(laterOutput));
        QVERIFY2(waitGiven([] {
                     bool ok = false;
                     const QString ids = runTool(QStringLiteral("xdotool"),
                                                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^Tavrin$")},
                                                 &ok);
                     return ok && !ids.trimmed().isEmpty();
                 },
                 {later.processId()}),
                 qPrintable(laterOutput));
        QVERIFY2(!laterOutput.contains(QStringLiteral("Tavrin runs already")), qPrintable(laterOutput));
        QVERIFY(AppTest::terminate(later, laterOutput));
        QCOMPARE(later.exitCode(), 0);
    }
    if (before == QLatin1String("colour")) {
        QCOMPARE(deviceColour(), QStringLiteral("#00ff00"));
        const QByteArray stored = QJsonDocument(storedProfile(storedOrder().value(0))).toJson(QJsonDocument::Compact);
        QVERIFY2(stored.contains("\"menuColor\":\"#ff00ff00\""), stored.constData());
    }
    QVERIFY(!runtime.exists(QStringLiteral("Tavrin.lock")));
    QVERIFY(!runtime.exists(QStringLiteral("Tavrin.socket")));
}

// The X server ended as the start goes on, at the moment the log names:
// right after the display is found (the instance's lock just taken), as the
// window is made, as it is first exposed and at its first frame, drawn with
// OpenGL on its render thread or by the software scene graph. The start ends
// as a quit, whichever thread met the end: exit 0, the end said in the log,
// the runtime folder's lock and socket gone. Never a crash, and never a copy
// that hangs holding the lock, to which every later start would be handed.
void TestMainWindowGui::displayEndDuringTheStartIsAQuit_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("sceneGraph");
    // Started minimised: the start is over once the loop runs; the end is the
    // quit with its saves.
    QTest::addColumn<bool>("minimised");
    // The GUI thread held for good once the window is told it is off the
    // dead display (TAVRIN_TEST_HOLD_AT_DISPLAY_END): ended within the
    // program's bound, its lock and socket let go.
    QTest::addColumn<bool>("held");
    const std::pair<const char *, const char *> moments[] = {
        {"display found", "App started v"},
        {"window being made", "Main window loads"},
        {"window exposed", "Main window exposed after"},
        {"first frame", "Main window first frame after"},
    };
    for (const char *sceneGraph : {"opengl", "software"}) {
        for (const auto &[name, line] : moments)
            QTest::addRow("%s, %s", name, sceneGraph)
                << QString::fromLatin1(line) << QString::fromLatin1(sceneGraph) << false << false;
    }
    QTest::newRow("minimised, its keyboard up") << "Device initialized" << "software" << true << false;
    QTest::newRow("its keyboard up, the window held on the display") << "Device initialized" << "software" << false
                                                                     << true;
}

void TestMainWindowGui::displayEndDuringTheStartIsAQuit()
{
    QFETCH(QString, moment);
    QFETCH(QString, sceneGraph);
    QFETCH(bool, minimised);
    QFETCH(bool, held);
    if (held) {
        m_programPath = QStringLiteral(TAVRIN_TEST_PROGRAM);
        m_extraEnvironment.insert(QStringLiteral("TAVRIN_TEST_HOLD_AT_DISPLAY_END"), QStringLiteral("1"));
    }
    if (sceneGraph == QLatin1String("software"))
        m_extraEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    OwnXServer display;
    QVERIFY(display.running());
    m_program.setProcessEnvironment(programEnvironment());
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments {QStringLiteral("--emulate"), QStringLiteral("kestrel")};
    if (minimised)
        arguments << QStringLiteral("--minimize");
    m_program.start(m_programPath, arguments);
    QVERIFY(m_program.waitForStarted());
    QVERIFY2(waitForOutput(moment), qPrintable(m_output));
    const QDir runtime(m_home->filePath(QStringLiteral("runtime")));
    QVERIFY(runtime.exists(QStringLiteral("Tavrin.lock")) && runtime.exists(QStringLiteral("Tavrin.socket")));
    const qsizetype ended = m_output.size();
    QVERIFY(display.end(SIGKILL));
    QVERIFY2(waitUntil([this] { return m_program.state() == QProcess::NotRunning; }, 60000),
             qPrintable("hangs: " + m_output.mid(ended)));
    m_output += QString::fromUtf8(m_program.readAll());
    const QString since = m_output.mid(ended);
    const QString missed = held ? AppTest::heldEndMissedTheEnd(m_program, since, runtime)
                                : AppTest::startEndMissedTheQuit(m_program, since, runtime);
    QVERIFY2(missed.isEmpty(), qPrintable(missed + QLatin1Char('\n') + since));
    if (minimised)
        QVERIFY2(AppTest::displayEndMissedTheQuit(m_program, since).isEmpty(), qPrintable(since));
}
