// The tutorials, the application settings, the export of the logs with
// its file dialog and the software update, by clicks.

#include "app/mainwindowgui/MainWindowGui.h"
#include "common/HttpsTestServer.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <quazip.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

// The tutorial popup's buttons: centred on the window, 1082 x 792, its
// content 16 inside.
const QPoint tutorialNext(1143, 800);
const QPoint tutorialBack(955, 800);
const QPoint tutorialSkip(165, 800);

void TestMainWindowGui::newUserWalksThroughTheTutorial()
{
    storeSetting(QStringLiteral("Tutorial/completedTutorials"), QString());
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, tutorialNext); }).isNull());
    QVERIFY(!grab(QStringLiteral("tutorial-first-step.png")).isNull());
    // Back shows from the second step on, in the button's grey; the title
    // changes with every step.
    const auto backShown = [](const QImage &image) {
        const QColor back = image.pixelColor(tutorialBack);
        return back.red() > 60 && back.red() < 90 && !accentAt(image, tutorialBack);
    };
    QVERIFY(clickUntil(tutorialNext, backShown));
    for (int step = 2; step < 4; ++step) {
        const QImage before = settled([](const QImage &) { return true; });
        QVERIFY(clickUntil(tutorialNext, [&](const QImage &image) { return backShown(image) && image != before; }));
    }
    QVERIFY(!grab(QStringLiteral("tutorial-last-step.png")).isNull());
    // Finish: gone, and stored.
    QVERIFY(clickUntil(tutorialNext, [](const QImage &image) { return !accentAt(image, tutorialNext); }));
    QTRY_VERIFY_WITH_TIMEOUT(storedText(QStringLiteral("Tutorial/completedTutorials")).contains(QStringLiteral("Application")),
                             30000);
    QVERIFY(stopProgram());

    // After a restart the home shows at once, without the popup.
    QVERIFY2(restartProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const QImage home = settled([](const QImage &) { return true; });
    QVERIFY(!home.isNull());
    QVERIFY(!accentAt(home, tutorialNext));
}

void TestMainWindowGui::deviceTutorialAfterTheApplications()
{
    storeSetting(QStringLiteral("Tutorial/completedTutorials"), QStringLiteral("{ \"value0\": [ \"Application\" ] }"));
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, tutorialNext); }).isNull());
    QVERIFY(!grab(QStringLiteral("tutorial-kestrel.png")).isNull());
    QVERIFY(clickUntil(tutorialSkip, [](const QImage &image) { return !accentAt(image, tutorialNext); }));
    QTRY_VERIFY_WITH_TIMEOUT(storedText(QStringLiteral("Tutorial/completedTutorials")).contains(QStringLiteral("Kestrel")),
                             30000);
}

// Another user's settings file, left while the data folder stood open to
// them: the first start's tutorial comes over the defaults, the toast that
// says the file was set aside comes once the tutorial is skipped, where it
// is seen, and their file is kept beside as it was.
void TestMainWindowGui::othersSettingsFileSaidOnceTheTutorialIsDone()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    constexpr uid_t stranger = 65533;
    storeSetting(QStringLiteral("language"), QStringLiteral("de"));
    storeSetting(QStringLiteral("Tutorial/completedTutorials"), QString());
    const QByteArray theirs = [&] {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(theirs.contains("language=de"));
    QCOMPARE(::chown(QFile::encodeName(settingsPath()).constData(), stranger, stranger), 0);
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    const QString said = QStringLiteral("added: The settings file %1 was not yours, so Tavrin set it aside and started "
                                        "with the default settings.")
                             .arg(settingsPath());
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, tutorialNext); }).isNull());
    QVERIFY(!grab(QStringLiteral("others-settings-under-the-tutorial.png")).isNull());
    m_output += QString::fromUtf8(m_program.readAll());
    QVERIFY2(!m_output.contains(said), "(the toast under the tutorial)");

    QVERIFY(clickUntil(tutorialSkip, [](const QImage &image) { return !accentAt(image, tutorialNext); }));
    QVERIFY2(waitForOutput(said), qPrintable(m_output));
    // The toasts' corner at the content's top right, the toast in the warning colour.
    const QRect toasts(900, 24, 460, 120);
    const QColor warning(0xD6, 0x72, 0x00);
    const QColor kept(0x16, 0xA1, 0x63);
    // Down the toasts' right edge: where the warning and the note that the
    // settings are kept lie. The note comes where the window was shown
    // before the first write landed, above the later toast or below it.
    struct Column
    {
        int warningTop = -1;
        int warningFoot = -1;
        int keptTop = -1;
        int keptFoot = -1;
    };
    const auto column = [&](const QImage &image) {
        Column found;
        for (int y = toasts.top(); y < toasts.bottom() + 80; ++y) {
            const QRect pixel(toasts.right() - 20, y, 1, 1);
            if (colourIn(image, pixel, warning, 12)) {
                found.warningTop = found.warningTop < 0 ? y : found.warningTop;
                found.warningFoot = y;
            } else if (colourIn(image, pixel, kept, 12)) {
                found.keptTop = found.keptTop < 0 ? y : found.keptTop;
                found.keptFoot = y;
            }
        }
        return found;
    };
    // The toast of three lines whole, taller than one of a line.
    const QImage shown = settled([&](const QImage &image) {
        const Column found = column(image);
        return found.warningTop >= 0 && found.warningFoot > found.warningTop + 40;
    });
    QVERIFY(!shown.isNull());
    QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("others-settings-set-aside.png"))));
    // Where the note still stands beside it, the ground lies between them.
    const Column found = column(shown);
    if (found.keptTop >= 0)
        QVERIFY2(found.keptTop > found.warningFoot + 4 || found.keptFoot < found.warningTop - 4,
                 qPrintable(QStringLiteral("(the toast from %1 to %2, the note from %3 to %4)")
                                .arg(found.warningTop).arg(found.warningFoot).arg(found.keptTop).arg(found.keptFoot)));
    const QString keptAside = settingsPath() + QStringLiteral(".refused");
    // By the skip's write at the latest.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(settingsPath()).ownerId() == ::geteuid(), 30000);
    QFile aside(keptAside);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), theirs);
    QCOMPARE(QFileInfo(keptAside).ownerId(), stranger);
}

// The settings page at the content's left, below the title bar.
const QPoint languageBox(448, 188);
const QPoint germanEntry(448, 228);
const QPoint autostartSwitch(534, 232);

namespace {

// A key's value in the autostart entry in `home`, empty where it has none.
QString autostartValue(const QTemporaryDir &home, const QString &key)
{
    QFile file(home.filePath(QStringLiteral("config/autostart/Tavrin.desktop")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(file.readAll()));
    return match.captured(1);
}

} // namespace

bool TestMainWindowGui::chooseGermanInTheSettings()
{
    if (!clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }))
        return false;
    // Deutsch from the list, once the list lies over the page's plain ground.
    const QImage page = settled([](const QImage &) { return true; });
    return !page.isNull() && clickAt(languageBox) && pointerTo(offWindow)
           && !settled([&](const QImage &image) {
                   return image.pixelColor(germanEntry) != page.pixelColor(germanEntry);
               }).isNull()
           && clickAt(germanEntry);
}

void TestMainWindowGui::settingsByClick()
{
    const auto entryHidden = [&] { return autostartValue(*m_home, QStringLiteral("Hidden")); };
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    // The first start writes the entry, enabled.
    QTRY_COMPARE_WITH_TIMEOUT(entryHidden(), QStringLiteral("false"), 30000);
    QVERIFY(chooseGermanInTheSettings());
    QTRY_COMPARE_WITH_TIMEOUT(storedText(QStringLiteral("language")), QStringLiteral("de"), 30000);

    // The switch turns starting with the session off in the entry.
    QVERIFY(clickAt(autostartSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(entryHidden(), QStringLiteral("true"), 30000);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("settings-german.png")).isNull());
    QVERIFY(stopProgram());

    // Both kept after a restart; the switch on again.
    QVERIFY2(restartProgram({}, 0), qPrintable(m_output));
    QCOMPARE(storedText(QStringLiteral("language")), QStringLiteral("de"));
    QCOMPARE(entryHidden(), QStringLiteral("true"));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    QVERIFY(!grab(QStringLiteral("settings-after-restart.png")).isNull());
    QVERIFY(clickAt(autostartSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(entryHidden(), QStringLiteral("false"), 30000);
}

// The installed desktop entry copied into the autostart folder over the one
// an earlier start made, as the desktops' own settings add a program:
// neither Hidden nor the GNOME key, so every login starts it, and the
// switch shows it on; a click turns it off for the next login. Its Exec, a
// name no PATH here holds, and a TryExec of that name come to the running
// program, which the desktop then finds.
void TestMainWindowGui::autostartSwitchShowsACopiedEntryOn_data()
{
    QTest::addColumn<bool>("withTryExec");
    QTest::newRow("the installed entry") << false;
    QTest::newRow("with a TryExec") << true;
}

void TestMainWindowGui::autostartSwitchShowsACopiedEntryOn()
{
    QFETCH(bool, withTryExec);
    if (!QStandardPaths::findExecutable(QStringLiteral("Tavrin")).isEmpty())
        QSKIP("a Tavrin installed in PATH is the program the copied entry starts");
    QFile installed(QStringLiteral(TAVRIN_DESKTOP_ENTRY));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QByteArray copied = installed.readAll();
    QVERIFY2(copied.contains("\nExec=Tavrin\n") && !copied.contains("Hidden") && !copied.contains("X-GNOME"),
             copied.constData());
    if (withTryExec)
        copied.replace("\nExec=Tavrin\n", "\nTryExec=Tavrin\nExec=Tavrin\n");
    const QString entry = m_home->filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(copied) == copied.size());
    file.close();
    storeSetting(QStringLiteral("Autostart/entryMade"), true);

    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    const QString running = QFileInfo(m_programPath).canonicalFilePath();
    QCOMPARE(autostartValue(*m_home, QStringLiteral("Exec")), QStringLiteral("\"%1\" --minimize").arg(running));
    QCOMPARE(autostartValue(*m_home, QStringLiteral("TryExec")), withTryExec ? running : QString());
    QCOMPARE(autostartValue(*m_home, QStringLiteral("Hidden")), QString());
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(withTryExec ? QStringLiteral("settings-copied-entry-with-tryexec.png")
                              : QStringLiteral("settings-copied-entry.png"))
                 .isNull());
    // Shown on, the click turns it off.
    QVERIFY(clickAt(autostartSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(autostartValue(*m_home, QStringLiteral("Hidden")), QStringLiteral("true"), 30000);
    QCOMPARE(autostartValue(*m_home, QStringLiteral("X-GNOME-Autostart-enabled")), QStringLiteral("false"));
}

// The settings page's Export, the question's box and its Export button, the
// save dialog's Save.
const QPoint exportButton(486, 472);
const QPoint includeProfilesBox(464, 462);
const QPoint exportConfirmButton(842, 522);

QStringList zipEntries(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

// Export from the settings page into Documents under a typed path: with the
// box the profiles and the settings file beside the logs, without it the
// logs alone.
void TestMainWindowGui::exportLogsByClick()
{
    const QString documents = m_home->filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(documents));
    const QString archive = QDir(documents).filePath(QStringLiteral("logs.zip"));
    const QString profiles = m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles"));
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(profiles).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty(), 20000);
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));

    const auto exportAs = [&](bool withProfiles, const QString &shot) {
        QFile::remove(archive);
        if (!clickUntil(exportButton, [](const QImage &image) { return accentAt(image, exportConfirmButton); }))
            return false;
        // The box keeps its tick from the last question on the page.
        const QImage question = settled([](const QImage &) { return true; });
        if (question.isNull())
            return false;
        if (accentAt(question, includeProfilesBox) != withProfiles
            && !clickUntil(includeProfilesBox,
                           [&](const QImage &image) { return accentAt(image, includeProfilesBox) == withProfiles; }))
            return false;
        if (!shot.isEmpty() && grab(QStringLiteral("73b-export-question.png")).isNull())
            return false;
        if (!clickUntil(exportConfirmButton, [](const QImage &image) { return !accentAt(image, exportConfirmButton); }))
            return false;
        // The save dialog, its path field taking the keys: the archive's
        // whole path, wherever the dialog opens.
        return enterInFileDialog(archive, shot);
    };

    QVERIFY(exportAs(true, QStringLiteral("73b-save-dialog.png")));
    QTRY_VERIFY_WITH_TIMEOUT(!zipEntries(archive).isEmpty(), 20000);
    QStringList entries = zipEntries(archive);
    QVERIFY2(entries.contains(QStringLiteral("Tavrin.ini")), qPrintable(entries.join(u' ')));
    for (const char *folder : {"logs/", "profiles/"}) {
        QVERIFY2(std::any_of(entries.cbegin(), entries.cend(),
                             [&](const QString &entry) { return entry.startsWith(QLatin1String(folder)); }),
                 qPrintable(entries.join(u' ')));
    }

    QVERIFY(exportAs(false, {}));
    QTRY_VERIFY_WITH_TIMEOUT(!zipEntries(archive).isEmpty(), 20000);
    entries = zipEntries(archive);
    QVERIFY2(std::all_of(entries.cbegin(), entries.cend(),
                         [](const QString &entry) { return entry.startsWith(QLatin1String("logs/")); }),
             qPrintable(entries.join(u' ')));
    QVERIFY(!grab(QStringLiteral("73b-exported.png")).isNull());
    // The save dialog closed by Escape writes nothing and leaves the keys
    // with the settings: the next Escape closes them.
    QFile::remove(archive);
    QVERIFY(clickUntil(exportButton, [](const QImage &image) { return accentAt(image, exportConfirmButton); }));
    QVERIFY(clickUntil(exportConfirmButton, [](const QImage &image) { return !accentAt(image, exportConfirmButton); }));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage(fileDialogShown));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) {
                 return !fileDialogShown(image) && accentAt(image, settingsButton);
             }).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) { return !accentAt(image, settingsButton); }).isNull());
    QVERIFY(!grab(QStringLiteral("80-settings-closed-by-escape-after-save-dialog.png")).isNull());
    QVERIFY(!QFile::exists(archive));
}

// The version panel's button on the settings page.
const QPoint checkForUpdatesButton(486, 348);
// On the blurred screen right of the centred popups, where the pointer
// changes nothing.
const QPoint besidePopups(1300, 100);

// Autocheck off, the check by click finds a newer version on a server the
// test program trusts; its installer, held until the popup shows the
// download, does not match the index: the installation fails, Restart
// downloads again and fails alike, Cancel closes the popup. Escape goes to
// the dialog over the settings alone: it closes the question, leaves the
// running installation, closes the failed one as Cancel does; then it
// closes the settings.
void TestMainWindowGui::softwareUpdateByClicks()
{
    HttpsTestServer server;
    QVERIFY(useTestProgram(server));
    const QByteArray package = QByteArray("the package ").repeated(4000);
    const QJsonObject index {{"version", "99.0.0"},
                             {"releaseDate", "2026-04-01T12:30:00.000Z"},
                             {"integrity", QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha512).toBase64())},
                             {"source", "Tavrin-99.0.0.deb"},
                             {"releaseNotes", "Faster start."}};
    server.route("/sw/index.json", HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    const QByteArray installer = "/sw/Tavrin-99.0.0.deb";
    server.route(installer, HttpsTestServer::held(HttpsTestServer::ok("another package")));
    // Held while the window is looked at, however long a loaded machine takes.
    m_extraEnvironment.insert(QStringLiteral("TAVRIN_TEST_TRANSFER_TIMEOUT_MS"), QStringLiteral("600000"));
    storeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
    // Nothing of the machine's is run, whatever comes of the download.
    storeSetting(QStringLiteral("SwUpdate/installerCommand"),
                 QStringList {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 0"),
                              QStringLiteral("sh"), QStringLiteral("%1")});
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraLoggingRules = QStringLiteral("\nui.sw_upd.model.debug=true");
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY2(!server.requests().contains(QStringLiteral("/sw/index.json")), qPrintable(server.requests().join(u' ')));

    // Check for Updates: "New v 99.0.0" and the question with its Update.
    QVERIFY(clickAt(checkForUpdatesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("Server version 99.0.0")), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Checking state ReadyToUpdate")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    // Found where it rests: while the dialog comes in, it moves.
    const std::optional<QPoint> update = steadyButton(area, accent500);
    QVERIFY(update.has_value());
    QVERIFY(!grab(QStringLiteral("73b-update-question.png")).isNull());
    // Escape: the question goes, the settings stay (their button in the
    // side bar still marked).
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([&](const QImage &image) {
                 return !accentAt(image, *update) && accentAt(image, settingsButton);
             }).isNull());
    QVERIFY(!grab(QStringLiteral("92-escape-closes-the-question-only.png")).isNull());
    QVERIFY(clickAt(checkForUpdatesButton));
    QVERIFY(pointerTo(offWindow));

    // The popup while the installer is on its way.
    QVERIFY2(waitForOutput(QStringLiteral("Popup state Installation")), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(server.isHeld(installer), 20000);
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("73b-update-downloading.png")).isNull());
    // Escape closes nothing while it runs: the popup stays over the
    // settings. The program has read the key before the installer comes.
    QVERIFY2(keyRead(QStringLiteral("Escape"), besidePopups), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("92-escape-leaves-the-running-update.png")).isNull());
    server.release(installer);

    // The mismatch: failed, the bar in the error colour, Cancel and Restart below it.
    QPoint cancel;
    QPoint restart;
    const auto failedButtons = [&](int count) {
        if (!waitForOutput(QStringLiteral("Popup state InstallationFailed"), count))
            return false;
        return waitForImage([&](const QImage &image) {
            const std::optional<QPoint> bar = colourIn(image, area, errorColour, 12);
            if (!bar)
                return false;
            const QRect below(area.left(), bar->y() + 4, area.width(), area.bottom() - bar->y() - 4);
            const std::optional<QPoint> accent = colourIn(image, below, accent500);
            if (!accent)
                return false;
            // Cancel left of Restart: both 124 wide, 8 apart.
            restart = *accent;
            cancel = restart - QPoint(132, 0);
            return true;
        });
    };
    QVERIFY2(failedButtons(1), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("73b-update-failed.png")).isNull());
    // Escape closes the failed popup as Cancel does; the settings stay
    // (their button in the side bar still marked).
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([&](const QImage &image) {
                 return !colourIn(image, area, errorColour, 12) && accentAt(image, settingsButton);
             }).isNull());
    QVERIFY(!grab(QStringLiteral("92-escape-closes-the-failed-update-only.png")).isNull());

    // Update again from the settings, failing alike; Restart: a third
    // download, failing alike.
    QVERIFY(clickAt(checkForUpdatesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(failedButtons(2), qPrintable(m_output));
    const qsizetype downloads = server.requests().count(QString::fromLatin1(installer));
    QVERIFY(clickAt(restart));
    QVERIFY(pointerTo(offWindow));
    // (Each failure's line also starts like the installation's.)
    QVERIFY2(waitForOutput(QStringLiteral("Popup state Installation"), 5), qPrintable(m_output));
    QVERIFY2(failedButtons(3), qPrintable(m_output));
    QCOMPARE(server.requests().count(QString::fromLatin1(installer)), downloads + 1);

    // Cancel closes the popup; the keys are the settings' again, whose
    // Escape closes them.
    QVERIFY(clickAt(cancel));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !colourIn(image, area, errorColour, 12); }));
    QVERIFY(!grab(QStringLiteral("73b-update-cancelled.png")).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) { return !accentAt(image, settingsButton); }).isNull());
}

// No update server answers: the check by click tells the reason in an error
// toast, as the firmware check does, and the button is ready again.
void TestMainWindowGui::softwareCheckFailureByClick()
{
    // Nothing listens on port 1 of this machine.
    storeSetting(QStringLiteral("SwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:1/sw"));
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraLoggingRules = QStringLiteral("\nui.sw_upd.model.debug=true\ntoast.manager.debug=true");
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());

    QVERIFY(clickAt(checkForUpdatesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("added: Update check failed. Please verify your Internet connection and try "
                                          "again.")),
             qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Checking state ReadyToCheck")), qPrintable(m_output));
    // The toast at the window's top right, beside the settings page.
    const QRect toasts(m_geometry.width() / 2, 0, m_geometry.width() / 2, 120);
    const QImage failed = frozen([&](const QImage &image) { return colourIn(image, toasts, errorColour, 12).has_value(); });
    QVERIFY(!failed.isNull());
    QVERIFY(failed.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("73c-update-check-failed.png"))));
}

// The settings page's tutorial button; the profiles overlay's reset of the
// active profile at its foot, and its question's default Cancel (480 by
// 165, centred).
const QPoint reviewButton(486, 504);
const QPoint resetProfileButton(913, 827);
const QPoint resetQuestionCancel(842, 485);

// Escape goes to the popup over a panel alone, and the panel's turn comes
// once it is gone: the settings' language list and the tutorial, which no
// key closes, over the settings; the reset question over the profiles.
void TestMainWindowGui::escapeGoesToThePopupOverAPanel()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    const QImage page = settled([](const QImage &) { return true; });
    QVERIFY(!page.isNull());
    // The list's first row lies on the page's plain ground.
    QVERIFY(clickUntil(languageBox, [&](const QImage &image) {
        return image.pixelColor(germanEntry) != page.pixelColor(germanEntry);
    }));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([&](const QImage &image) {
                 return image.pixelColor(germanEntry) == page.pixelColor(germanEntry) && accentAt(image, settingsButton);
             }).isNull());

    QVERIFY(clickUntil(reviewButton, [](const QImage &image) { return accentAt(image, tutorialNext); }));
    QVERIFY2(keyRead(QStringLiteral("Escape"), besidePopups), qPrintable(m_output));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, tutorialNext); }).isNull());
    QVERIFY(!grab(QStringLiteral("92-escape-leaves-the-tutorial-over-the-settings.png")).isNull());
    // Skipped, it leaves the settings as they were, which Escape then closes.
    QVERIFY(clickUntil(tutorialSkip, [](const QImage &image) {
        return !accentAt(image, tutorialNext) && accentAt(image, settingsButton);
    }));
    QVERIFY(!grab(QStringLiteral("92-settings-after-the-tutorial.png")).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) { return !accentAt(image, settingsButton); }).isNull());

    QVERIFY(clickUntil(profilesButton, [](const QImage &image) { return accentAt(image, profilesButton); }));
    QVERIFY(clickUntil(resetProfileButton, [](const QImage &image) { return accentAt(image, resetQuestionCancel); }));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, resetQuestionCancel); }).isNull());
    QVERIFY(!grab(QStringLiteral("92-reset-question-over-the-profiles.png")).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) {
                 return !accentAt(image, resetQuestionCancel) && accentAt(image, profilesButton);
             }).isNull());
    QVERIFY(!grab(QStringLiteral("92-escape-closes-the-reset-question-only.png")).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) { return !accentAt(image, profilesButton); }).isNull());
}

// The log export's save dialog opens in the home folder and takes a path
// below "~"; closed by Escape, it gives the keys back to the settings page,
// so that the next Escape closes the page.
void TestMainWindowGui::fileDialogOfLogExport()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    const auto askToExport = [&] {
        return clickUntil(exportButton, [](const QImage &image) { return accentAt(image, exportConfirmButton); })
               && clickUntil(exportConfirmButton, [](const QImage &image) { return !accentAt(image, exportConfirmButton); });
    };
    QVERIFY(askToExport());
    QVERIFY(enterInFileDialog(QStringLiteral("~/all-logs"), QStringLiteral("81-file-dialog-log-export.png")));
    const QString archive = m_home->filePath(QStringLiteral("all-logs.zip"));
    QTRY_VERIFY_WITH_TIMEOUT(!zipEntries(archive).isEmpty(), 20000);

    QVERIFY(askToExport());
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage(fileDialogShown));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(waitForImage([](const QImage &image) { return !fileDialogShown(image) && accentAt(image, settingsButton); }));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(waitForImage([](const QImage &image) { return !accentAt(image, settingsButton); }));
}

// An export over a file its user made read-only, in a folder that takes
// files: the profile's export and the logs' each say in a red toast that
// the file is read-only, and the file stays as it was.
void TestMainWindowGui::exportsOverAReadOnlyFileSayItIsReadOnly()
{
    const QDir exports(m_home->filePath(QStringLiteral("exports")));
    QVERIFY(exports.mkpath(QStringLiteral(".")));
    const QString profileFile = exports.filePath(QStringLiteral("racing.tvprofile"));
    const QString logsFile = exports.filePath(QStringLiteral("all-logs.zip"));
    const auto kept = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "kept";
    };
    for (const QString &path : {profileFile, logsFile}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const auto toastShown = [](const QImage &image) {
        return colourIn(image, QRect(900, 24, 460, 120), errorColour, 30).has_value();
    };

    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    QVERIFY(chooseFromFirstRowsMenu(QPoint(490, 234)));
    QVERIFY(enterInFileDialog(exports.filePath(QStringLiteral("racing"))));
    QVERIFY2(waitForOutput(QStringLiteral("added: Unable to export profile settings: the file is read-only. "
                                          "Please choose another file.")),
             qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const QImage refused = frozen(toastShown);
    QVERIFY(!refused.isNull());
    QVERIFY(refused.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("80-profile-export-read-only.png"))));
    QVERIFY(kept(profileFile));

    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    QVERIFY(clickUntil(exportButton, [](const QImage &image) { return accentAt(image, exportConfirmButton); }));
    QVERIFY(clickUntil(exportConfirmButton, [](const QImage &image) { return !accentAt(image, exportConfirmButton); }));
    QVERIFY(enterInFileDialog(exports.filePath(QStringLiteral("all-logs"))));
    QVERIFY2(waitForOutput(QStringLiteral("added: Logs not exported: the file is read-only. Please choose another file.")),
             qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const QImage logsRefused = frozen(toastShown);
    QVERIFY(!logsRefused.isNull());
    QVERIFY(logsRefused.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("81-log-export-read-only.png"))));
    QVERIFY(kept(logsFile));
    QCOMPARE(exports.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("all-logs.zip"), QStringLiteral("racing.tvprofile")}));
}

void TestMainWindowGui::lastSocialLinkReachedInASmallWindow_data()
{
    addSmallWindowRows();
}

// The settings page in a small window: the wheel brings its foot into view,
// and a click on the last social link opens its page in the desktop's
// browser (here a stand-in that notes what it was given, its environment
// and the descriptors it holds), which gets no descriptor of the program's
// own, and the environment the program was started with.
void TestMainWindowGui::lastSocialLinkReachedInASmallWindow()
{
    const QString opened = m_home->filePath(QStringLiteral("opened"));
    const QString bin = m_home->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile browser(bin + QStringLiteral("/xdg-open"));
    QVERIFY(browser.open(QIODevice::WriteOnly));
    const QString descriptors = m_home->filePath(QStringLiteral("descriptors"));
    const QString environment = m_home->filePath(QStringLiteral("environment"));
    QVERIFY(browser.write("#!/bin/sh\nls -l /proc/$$/fd > '" + QFile::encodeName(descriptors) + "'\nenv > '"
                          + QFile::encodeName(environment) + "'\necho \"$@\" >> '" + QFile::encodeName(opened)
                          + "'\n")
            > 0);
    browser.close();
    QVERIFY(browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_extraEnvironment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    const std::optional<SmallWindow> window = startInASmallWindow({}, 0);
    QVERIFY2(window, qPrintable(m_output));
    const SmallWindow &w = *window;
    const QPoint settings = w.at(36, w.logical.height() - 28);
    QVERIFY(clickUntil(settings, [&](const QImage &image) { return accentAt(image, settings); }));

    // At the page's foot the logo, 24 above the window's edge, and above it
    // the row of links, the last seventh 40 apart from x 114.
    QVERIFY(pointerTo(onScreen(w.at(300, w.logical.height() / 2))));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("30"), QStringLiteral("5")}));
    QVERIFY(pointerTo(offWindow));
    const QPoint last = w.at(354, w.logical.height() - 98);
    const QColor ground(0x1d, 0x1d, 0x1d);
    const QImage foot = settled([&](const QImage &image) {
        return colourIn(image, QRect(last - w.at(10, 10), w.size(20, 20)), QColor(0x9e, 0x9e, 0x9e), 60).has_value()
               && image.pixelColor(last - w.at(20, 0)) == ground;
    });
    QVERIFY2(!foot.isNull(), "the last social link at the page's foot");
    QVERIFY(foot.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                          .filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-settings-foot.png"))));
    QVERIFY(clickAt(last));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 30000);
    QFile file(opened);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray("https://x.com/norvane"));
    // The environment the program was given, not the scene graph's tuning it
    // sets for itself.
    QFile given(environment);
    QVERIFY(given.open(QIODevice::ReadOnly));
    const QByteArray variables = "\n" + given.readAll();
    QVERIFY2(variables.contains("\nPATH=" + QFile::encodeName(bin) + ':'), variables.constData());
    QVERIFY2(!variables.contains("\nQSG_ATLAS_WIDTH=") && !variables.contains("\nQSG_ATLAS_HEIGHT="),
             variables.constData());
    // Past the standard ones, only the stand-in's own (its script, and the
    // listing where its shell opens it) and what the program was given by
    // whoever started it, as this test was.
    QStringList passedDown{browser.fileName(), descriptors};
    const QDir own(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : own.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(own.filePath(fd)).constData(), target, sizeof target);
        if (fd.toInt() > 2 && ::fcntl(fd.toInt(), F_GETFD) == 0 && length > 0)
            passedDown.append(QString::fromLocal8Bit(target, length));
    }
    QFile listing(descriptors);
    QVERIFY(listing.open(QIODevice::ReadOnly));
    static const QRegularExpression entry(QStringLiteral("\\s(\\d+) -> (.*)$"), QRegularExpression::MultilineOption);
    const QString listed = QString::fromLocal8Bit(listing.readAll());
    // A copy of a standard one, as a shell keeps while it redirects, is one too.
    for (const QRegularExpressionMatch &match : entry.globalMatch(listed)) {
        if (match.captured(1).toInt() <= 2)
            passedDown.append(match.captured(2));
    }
    for (const QRegularExpressionMatch &match : entry.globalMatch(listed)) {
        if (match.captured(1).toInt() > 2)
            QVERIFY2(passedDown.contains(match.captured(2)),
                     qPrintable(match.captured(0) + QStringLiteral(" is the program's, of\n") + listed));
    }
    QVERIFY2(listed.contains(QStringLiteral(" 2 -> ")), qPrintable(listed));
}
