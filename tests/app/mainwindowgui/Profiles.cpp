// The profiles overlay and the profile files: created, renamed,
// duplicated, made default and dragged, exported and imported, kept over a
// restart; a conflict at start, a linked program in front and a later
// start that leaves it there, a device left out of a profile, and the
// export's file dialog.

#include "app/mainwindowgui/MainWindowGui.h"
#include "common/FolderListing.h"
#include "common/OwnMounts.h"
#include "profiles/core/common/ArchiveFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// How often a window has taken the keyboard's focus, from the watch's
// making on: told by the focus events the server sends to every client
// that asks for them on that window, none lost between two looks.
class FocusWatch
{
public:
    explicit FocusWatch(quint32 window)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const uint32_t mask = XCB_EVENT_MASK_FOCUS_CHANGE;
        xcb_generic_error_t *error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &mask));
        m_listening = !error;
        free(error);
    }
    ~FocusWatch() { xcb_disconnect(m_connection); }
    FocusWatch(const FocusWatch &) = delete;
    FocusWatch &operator=(const FocusWatch &) = delete;

    bool isListening() const { return m_listening; }
    // A round trip first: every focus the server gave before it is counted.
    int focused()
    {
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const auto *focus = reinterpret_cast<xcb_focus_in_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_FOCUS_IN && focus->detail != XCB_NOTIFY_DETAIL_POINTER
                && (focus->mode == XCB_NOTIFY_MODE_NORMAL || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED))
                ++m_focused;
            free(event);
        }
        return m_focused;
    }

private:
    xcb_connection_t *m_connection;
    bool m_listening = false;
    int m_focused = 0;
};

} // namespace

#include <sys/stat.h>

bool TestMainWindowGui::stepDown(const QPoint &from, int toY)
{
    const QString motion = QStringLiteral("XI2 mouse motion");
    for (int y = from.y(); y <= toY; y += 4) {
        const int seen = int(m_output.count(motion));
        if (!pointerTo(onScreen(QPoint(from.x(), y))) || !waitForOutput(motion, seen + 1))
            return false;
    }
    return true;
}

QString TestMainWindowGui::storedDefault() const
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Profiles/defaultId")).toString();
}

QStringList TestMainWindowGui::storedNames() const
{
    QStringList names;
    for (const QString &id : storedOrder())
        names.append(storedProfile(id).value(QStringLiteral("name")).toString());
    return names;
}

QString TestMainWindowGui::emulatedSerial(int modelId) const
{
    const QJsonObject state = AppTest::emulatorState(m_home->path());
    for (auto entry = state.begin(); entry != state.end(); ++entry) {
        if (entry.value().toObject().value(QStringLiteral("modelId")).toInt() == modelId)
            return entry.key();
    }
    return {};
}

bool TestMainWindowGui::chooseFromFirstRowsMenu(const QPoint &item, const QString &shot)
{
    // Taken at rest, the pointer away: a menu still fading out from the
    // last choice would hide the opening of the next one. The first row is
    // the active one, its name in the accent colour once it is in its place:
    // a row that slides in after a duplicate gets no hover from a pointer
    // that came before it.
    if (!pointerTo(offWindow))
        return false;
    const QImage before = settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); });
    // The row shows its buttons once it is drawn hovered, in another fill,
    // and the click goes once its menu button's three dots are drawn where
    // it goes: a row still sliding in (after a duplicate) has them elsewhere,
    // and its list's transitions tell no rest.
    const QPoint rowFill(300, 140);
    const auto menuButtonInPlace = [&](const QImage &image) {
        const QColor fill = image.pixelColor(QPoint(300, 150));
        const auto dot = [&](int x) { return image.pixelColor(QPoint(x, 150)) != fill; };
        return image.pixelColor(rowFill) != before.pixelColor(rowFill) && dot(412) && dot(418) && dot(423) && !dot(415)
            && !dot(420);
    };
    if (before.isNull() || !pointerTo(onScreen(QPoint(200, 150))) || !waitForImage(menuButtonInPlace)
        || !clickAt(QPoint(418, 150)))
        return false;
    // The menu's second item lies on the settings' plain ground.
    const QPoint probe(490, 180);
    const QImage opened = settled([&](const QImage &image) { return image.pixelColor(probe) != before.pixelColor(probe); });
    if (opened.isNull() || (!shot.isEmpty() && !opened.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(shot))))
        return false;
    return clickAt(item);
}

bool TestMainWindowGui::createProfileInOverlay(QString *first, QString *created)
{
    const QPoint firstRowName(124, 150);
    const auto activeOnTop = [&](const QImage &image) { return accentAt(image, firstRowName); };
    if (!pointerTo(offWindow) || !clickAt(profilesButton) || !pointerTo(offWindow) || settled(activeOnTop).isNull()
        || !QTest::qWaitFor([&] { return storedOrder().size() == 1; }, 15000))
        return false;
    *first = storedOrder().constFirst();
    if (!clickAt(QPoint(424, 118)) || !QTest::qWaitFor([&] { return storedOrder().size() == 2; }, 15000))
        return false;
    *created = storedOrder().constFirst();
    return *created != *first && pointerTo(offWindow) && !settled(activeOnTop).isNull();
}

// The profiles overlay's create button makes a profile on top, active (its
// name in the accent colour), and the program stores it beside the first.
void TestMainWindowGui::profileCreatedByClickBecomesActive()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRowName(124, 150);
    const QPoint secondRowName(124, 178);
    QVERIFY(!settled([&](const QImage &image) {
                 return accentAt(image, profilesButton) && accentAt(image, firstRowName);
             }).isNull());

    const QPoint createButton(424, 118);
    QVERIFY(clickAt(createButton));
    QVERIFY(pointerTo(offWindow));
    const QDir profiles(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    QTRY_COMPARE_WITH_TIMEOUT(profiles.entryList({QStringLiteral("*.tvprofile")}, QDir::Files).size(), 2, 15000);
    // The new profile is no default one: its second device row's box leaves
    // that device out, the box and the row's fill then gone. The rows come
    // with the active profile's devices, after the row of the list.
    const QPoint secondDeviceBox(952, 306);
    const QPoint secondDeviceFill(490, 280);
    const QImage created = settled([&](const QImage &image) {
        return accentAt(image, firstRowName) && !accentAt(image, secondRowName) && accentAt(image, secondDeviceBox);
    });
    QVERIFY(!created.isNull());
    QVERIFY(created.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("profiles-created.png"))));

    const QColor fill = created.pixelColor(secondDeviceFill);
    QVERIFY(clickAt(secondDeviceBox));
    QVERIFY(pointerTo(offWindow));
    const QImage excluded = settled([&](const QImage &image) {
        return !accentAt(image, secondDeviceBox) && image.pixelColor(secondDeviceFill) != fill;
    });
    QVERIFY(!excluded.isNull());
    QVERIFY(excluded.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("profiles-device-excluded.png"))));
}

void TestMainWindowGui::madeToastWholeAtTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("backend");
    forEachScaleAndSceneGraph([](const QString &name, double scale, const QString &backend) {
        QTest::newRow(qPrintable(name)) << scale << backend;
    });
}

// The toast of a profile made by the overlay's button, at the desktop's
// scale with either scene graph: the whole box in its green, its icon in
// the middle of the box's height.
void TestMainWindowGui::madeToastWholeAtTheScale()
{
    const std::optional<SmallWindow> window = startAtTheScale({QStringLiteral("kestrel")}, 1);
    QVERIFY2(window, qPrintable(m_output));
    const SmallWindow &w = *window;
    const QPoint firstRowName = w.at(124, 150);
    QVERIFY(clickUntil(w.at(36, w.logical.height() - 84), [&](const QImage &image) { return accentAt(image, firstRowName); }));
    QVERIFY(QTest::qWaitFor([&] { return storedOrder().size() == 1; }, 15000));
    QVERIFY(clickAt(w.at(424, 118)));
    QVERIFY(pointerTo(offWindow));

    // The toasts' column at the content's top right.
    const QRect toasts(w.at(w.logical.width() - 460, 24), w.size(460, 120));
    const QColor green(0x16, 0xA1, 0x63);
    const QImage told = frozen([&](const QImage &image) { return colourIn(image, toasts, green, 4).has_value(); });
    QVERIFY(!told.isNull());
    QVERIFY(told.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                          .filePath(QStringLiteral("toast-made-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));
    QRect box;
    for (int y = toasts.top(); y <= toasts.bottom(); ++y) {
        for (int x = toasts.left(); x <= toasts.right(); ++x) {
            if (colourNear(told.pixelColor(x, y), green, 4))
                box |= QRect(x, y, 1, 1);
        }
    }
    // The icon, 20 high, 16 in from the box's left.
    QRect icon;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left() + w.at(16, 0).x(); x <= box.left() + w.at(36, 0).x(); ++x) {
            const QColor colour = told.pixelColor(x, y);
            if (colour.red() > 0xe0 && colour.green() > 0xe0 && colour.blue() > 0xe0)
                icon |= QRect(x, y, 1, 1);
        }
    }
    const QString seen = QStringLiteral("box (%1, %2) %3 x %4, icon (%5, %6) %7 x %8")
                             .arg(box.x())
                             .arg(box.y())
                             .arg(box.width())
                             .arg(box.height())
                             .arg(icon.x())
                             .arg(icon.y())
                             .arg(icon.width())
                             .arg(icon.height());
    QVERIFY2(icon.height() > w.at(0, 12).y() && box.height() > icon.height() + w.at(0, 4).y(), qPrintable(seen));
    QVERIFY2(std::abs((icon.top() - box.top()) - (box.bottom() - icon.bottom())) <= w.at(0, 2).y() + 1, qPrintable(seen));
}

// A double click on the create button is one profile, a click after it one
// more; the Escape that closes the overlay comes after both, and the
// profiles stored at quit are what the program holds.
void TestMainWindowGui::doubleClickOnAddMakesOneProfile()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRowName(124, 150);
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, firstRowName); }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);

    const QPoint createButton(424, 118);
    QVERIFY(pointerTo(onScreen(createButton)));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("60"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(storedOrder().size() >= 2, 15000);
    QVERIFY(clickAt(createButton));
    QTRY_VERIFY_WITH_TIMEOUT(storedOrder().size() >= 3, 15000);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("80-addbuttons-double-click-then-click.png")).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([&](const QImage &image) { return !accentAt(image, profilesButton); }).isNull());

    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(storedNames(), (QStringList{"Profile 3", "Profile 2", "Profile 1"}));
}

// A row's menu renames it in place by typing, duplicates it (the copy on
// top) and makes it the default; a row dragged below the others goes last.
// Each wish reaches the stored profiles and their order.
void TestMainWindowGui::profileRowsRenamedDuplicatedMadeDefaultAndDragged()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    // Rows 28 high from y 136; a hovered row's menu button at its right end,
    // its menu beside the row with items 27 high.
    const auto rowCentre = [](int row) { return QPoint(124, 150 + 28 * row); };
    const QPoint menuItemMakeDefault(490, 153);
    const QPoint menuItemRename(490, 180);
    const QPoint menuItemDuplicate(490, 207);

    QVERIFY(chooseFromFirstRowsMenu(menuItemRename, QStringLiteral("68b-profile-menu.png")));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("Racing")}));
    QVERIFY(!grab(QStringLiteral("68b-profile-renaming.png")).isNull());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(created).value(QStringLiteral("name")).toString(), QStringLiteral("Racing"),
                              15000);

    QVERIFY(chooseFromFirstRowsMenu(menuItemDuplicate));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 3, 15000);
    const QString copy = storedOrder().constFirst();
    QCOMPARE(storedOrder().mid(1), (QStringList{created, first}));
    // The order file can be written before the copy's own file.
    const auto copyName = [&] { return storedProfile(copy).value(QStringLiteral("name")).toString(); };
    QTRY_VERIFY2_WITH_TIMEOUT(copyName().startsWith(QStringLiteral("Racing")) && copyName() != QStringLiteral("Racing"),
                              qPrintable(copyName()), 15000);

    QCOMPARE(storedDefault(), first);
    QVERIFY(chooseFromFirstRowsMenu(menuItemMakeDefault));
    QTRY_COMPARE_WITH_TIMEOUT(storedDefault(), copy, 15000);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("68b-profile-made-default.png")).isNull());

    // Held and moved down past the middle of both other rows in small steps,
    // so that each row it passes makes room.
    QVERIFY(pointerTo(onScreen(rowCentre(0))));
    QVERIFY(button("mousedown"));
    QVERIFY(stepDown(rowCentre(0), rowCentre(2).y() + 30));
    const QImage dragging = settled([](const QImage &) { return true; });
    QVERIFY(!dragging.isNull());
    QVERIFY(dragging.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-profile-dragged.png"))));
    QVERIFY(button("mouseup"));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), (QStringList{created, first, copy}), 15000);
    QCOMPARE(storedNames().constFirst(), QStringLiteral("Racing"));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("68b-profile-rows.png")).isNull());
}

// The export dialog opens in the home folder; a name typed there, in a
// folder and without the extension, gets it, and the import dialog, open
// in that folder, takes that file back: a new row below the active one,
// announced by a toast.
void TestMainWindowGui::profileExportedByNameImportsBackInactive()
{
    const QDir documents(m_home->filePath(QStringLiteral("Documents")));
    QVERIFY(documents.mkpath(QStringLiteral(".")));
    // The import's toast can be gone before the actions dialog is closed on
    // a loaded machine: the program says when it came.
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRowName(124, 150);
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, firstRowName); }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);

    const QString first = storedOrder().constFirst();

    // The export dialog opens in the home folder: the name typed below its
    // documents folder, without the extension, gets it.
    const QPoint menuItemExport(490, 234);
    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(QStringLiteral("Documents/racing-export"), QStringLiteral("68b-export-dialog.png")));
    QTRY_VERIFY_WITH_TIMEOUT(documents.exists(QStringLiteral("racing-export.tvprofile")), 15000);
    QCOMPARE(documents.entryList(QDir::Files), QStringList{QStringLiteral("racing-export.tvprofile")});

    // The import dialog opens where the export went, and takes the file's
    // name there.
    const QPoint importButton(392, 118);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return !fileDialogShown(image); }));
    QVERIFY(clickAt(importButton));
    QVERIFY(enterInFileDialog(QStringLiteral("racing-export.tvprofile"), QStringLiteral("68b-import-dialog.png")));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 2, 15000);
    const QStringList order = storedOrder();
    const QString imported = order.at(order.indexOf(first) == 0 ? 1 : 0);
    // The order is written as the row comes; the profile's own file follows
    // from the writer's thread.
    QTRY_VERIFY_WITH_TIMEOUT(
        storedProfile(imported).value(QStringLiteral("name")).toString().startsWith(QStringLiteral("Profile 1")), 15000);

    // The emulated keyboard's default profile opens a page and runs
    // programs: a dialog names those actions first, its button in the middle.
    const QPoint actionsDialogButton(841, 538);
    const QImage actions = settled([&](const QImage &image) { return accentAt(image, actionsDialogButton); });
    QVERIFY(!actions.isNull());
    QVERIFY(actions.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-import-actions.png"))));
    QVERIFY(clickAt(actionsDialogButton));

    // The import's toast; the imported row is not the active one.
    const auto rowName = [](qsizetype row) { return QPoint(124, 150 + 28 * int(row)); };
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("added: Profile settings were imported successfully")), qPrintable(m_output));
    const QImage shown = settled([&](const QImage &image) {
        return accentAt(image, rowName(order.indexOf(first))) && !accentAt(image, rowName(order.indexOf(imported)));
    });
    QVERIFY(!shown.isNull());
    QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-profile-imported.png"))));
    QSettings settings(settingsPath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Profiles/lastActiveId")).toString(), first);
}

namespace {

// The numpad image key's picture popup on the Kestrel's key-binding screen:
// the fourth image key, its picture, the popup's Custom tab and its grid of
// pictures (the plus cell first, five to a row).
const QPoint refusedNumpadKey(1314, 431);
const QPoint refusedNumpadSelector(318, 226);
const QPoint refusedNumpadCorner(303, 211);
const QPoint refusedNumpadCustomTab(416, 351);
const QPoint refusedNumpadFifthCell(580, 396);
const QRect numpadPicturesGrid(356, 372, 300, 150);
// In that grid: the plus cell, the first of the user's pictures (cells 40
// apart) and a spot of the ground below the first row.
const QPoint numpadPlusCell(24, 24);
const QPoint numpadFirstPicture(64, 24);
const QPoint numpadGround(250, 120);
// The media dock's idle picture, its popup's Apply and its grid (the plus
// cell, the four built-in screens, then the user's pictures).
const QPoint refusedDockSelector(416, 507);
const QPoint refusedDockApply(822, 717);
const QRect dockPicturesGrid(556, 545, 300, 140);
// In that grid: the first built-in screen, the first of the user's pictures
// and a spot of the ground below the first row.
const QPoint dockBuiltInCell(60, 20);
const QPoint dockFirstPicture(220, 20);
const QPoint dockGround(280, 120);

// The grid shows at `cell` what it shows at `ground`: no picture there.
bool groundAt(const QImage &grid, const QPoint &cell, const QPoint &ground)
{
    return colourNear(grid.pixelColor(cell), grid.pixelColor(ground), 8);
}

} // namespace

// The grids of the Kestrel's numpad Custom pictures and of the dock's
// pictures, each popup opened by clicks and closed by Escape.
bool TestMainWindowGui::pictureGrids(QImage *numpad, QImage *dock)
{
    const auto clickAndSee = [&](const QPoint &at, const QPoint &accent) {
        return clickAt(at) && pointerTo(offWindow)
               && !settled([&](const QImage &image) { return accentAt(image, accent); }).isNull();
    };
    if (!openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1)
        || settled([](const QImage &image) { return accentAt(image, refusedNumpadKey); }).isNull()
        || !clickAndSee(refusedNumpadKey, refusedNumpadCorner) || !clickAndSee(refusedNumpadSelector, refusedNumpadFifthCell)
        || !clickAndSee(refusedNumpadCustomTab, refusedNumpadCustomTab))
        return false;
    // Each grid once its own first cell is drawn: the plus cell, a built-in screen.
    *numpad = settled([](const QImage &image) {
                  return accentAt(image, refusedNumpadCustomTab)
                         && !groundAt(image.copy(numpadPicturesGrid), numpadPlusCell, numpadGround);
              }).copy(numpadPicturesGrid);
    if (numpad->isNull() || !keys({QStringLiteral("Escape")})
        || settled([](const QImage &image) { return !accentAt(image, refusedNumpadCustomTab); }).isNull())
        return false;
    // The media dock's sub-screen, beside the key binding's.
    if (!clickAndSee(subScreenIcon(2), subScreenIcon(2))
        || settled([](const QImage &image) { return image.pixelColor(refusedDockSelector) != panelBackground; }).isNull()
        || !clickAt(refusedDockSelector) || !pointerTo(offWindow))
        return false;
    *dock = settled([](const QImage &image) {
                return image.pixelColor(refusedDockApply) == accent500
                       && !groundAt(image.copy(dockPicturesGrid), dockBuiltInCell, dockGround);
            }).copy(dockPicturesGrid);
    return !dock->isNull() && keys({QStringLiteral("Escape")})
           && !settled([](const QImage &image) { return image.pixelColor(refusedDockApply) != accent500; }).isNull();
}

// Files an import refuses, picked by clicks in the import's file dialog: a
// broken export and one past the save's bound, both holding pictures for
// the numpad and the dock, and a photo renamed. Each is told by its reason
// and leaves the picture stores as they were, byte for byte; after a
// restart the numpad's Custom pictures and the dock's pictures are those
// from before the imports.
void TestMainWindowGui::refusedImportsLeaveNoPicture()
{
    const QDir documents(m_home->filePath(QStringLiteral("Documents")));
    QVERIFY(documents.mkpath(QStringLiteral(".")));
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QImage numpadBefore;
    QImage dockBefore;
    QVERIFY2(pictureGrids(&numpadBefore, &dockBefore), qPrintable(m_output));
    // Where the grids show a picture and where their ground.
    QVERIFY(!groundAt(numpadBefore, numpadPlusCell, numpadGround) && groundAt(numpadBefore, numpadFirstPicture, numpadGround));
    QVERIFY(!groundAt(dockBefore, dockBuiltInCell, dockGround) && groundAt(dockBefore, dockFirstPicture, dockGround));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);
    QJsonObject profile = storedProfile(storedOrder().constFirst());
    QVERIFY(!profile.isEmpty());

    const ProfileFakes::Entries pictures {{QStringLiteral("assets/numpad/f1d2"), ProfileFakes::pictureBytes(7)},
                                          {QStringLiteral("assets/media_dock/a9c4"), ProfileFakes::pictureBytes(8)}};
    ProfileFakes::writeZip(documents.filePath(QStringLiteral("broken.tvprofile")),
                           ProfileFakes::Entries {{QStringLiteral("data"), "{\"data\": {\"properties\": [cut"}} + pictures);
    // A linked program's path that makes the imported profile's own file
    // larger than a start reads.
    profile.insert(QStringLiteral("linkedAppPath"),
                   QStringLiteral("file:///opt/") + QString(16 * 1024 * 1024, QLatin1Char('a')));
    ProfileFakes::writeZip(
        documents.filePath(QStringLiteral("big.tvprofile")),
        ProfileFakes::Entries {{QStringLiteral("data"),
                                QJsonDocument(QJsonObject {{QStringLiteral("data"), profile}}).toJson(QJsonDocument::Compact)}}
            + pictures);
    QImage photo(120, 90, QImage::Format_RGB32);
    photo.fill(Qt::green);
    QVERIFY(photo.save(documents.filePath(QStringLiteral("holiday.tvprofile")), "jpeg"));

    const auto before = storedPictures();
    QCOMPARE(before.size(), 2);

    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    const QList<std::pair<QString, QString>> refused {
        {QStringLiteral("broken.tvprofile"), QStringLiteral("the file is damaged or cut off.")},
        {QStringLiteral("big.tvprofile"), QStringLiteral("the profile is too large to be saved.")},
        {QStringLiteral("holiday.tvprofile"), QStringLiteral("the file is a picture, not a profile.")}};
    // The toasts' corner: each new toast comes in at its top.
    const QRect toasts(976, 40, 368, 80);
    QImage shown = grab();
    for (const auto &[file, reason] : refused) {
        QVERIFY(importByClicks(documents.filePath(file)));
        QVERIFY2(waitForOutput(QStringLiteral("added: Unable to import profile settings: ") + reason), qPrintable(m_output));
        QVERIFY(pointerTo(offWindow));
        const QImage told = frozen([&](const QImage &image) {
            return !fileDialogShown(image) && image.copy(toasts) != shown.copy(toasts)
                   && image.pixelColor(toasts.topLeft() + QPoint(4, 4)) == errorColour;
        });
        QVERIFY(!told.isNull());
        shown = told;
        QVERIFY(told.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                              .filePath(QStringLiteral("68r-refused-%1.png").arg(QFileInfo(file).baseName()))));
        QCOMPARE(storedPictures(), before);
    }
    QCOMPARE(storedOrder().size(), 1);

    QVERIFY(stopProgram());
    m_output.clear();
    QVERIFY2(restartProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QImage numpadAfter;
    QImage dockAfter;
    QVERIFY2(pictureGrids(&numpadAfter, &dockAfter), qPrintable(m_output));
    QVERIFY(numpadAfter.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68r-numpad-pictures.png"))));
    QVERIFY(dockAfter.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68r-dock-pictures.png"))));
    QVERIFY(groundAt(numpadAfter, numpadFirstPicture, numpadGround));
    QVERIFY(groundAt(dockAfter, dockFirstPicture, dockGround));
    QCOMPARE(storedPictures(), before);
}

QList<QMap<QString, QByteArray>> TestMainWindowGui::storedPictures() const
{
    const QDir data(m_home->filePath(QStringLiteral("data/Norvane/Tavrin")));
    return {TestSupport::folderFiles(QDir(data.filePath(QStringLiteral("assets/numpad")))),
            TestSupport::folderFiles(QDir(data.filePath(QStringLiteral("assets/media_dock"))))};
}

bool TestMainWindowGui::importByClicks(const QString &file)
{
    const QPoint importButton(392, 118);
    return pointerTo(offWindow) && waitForImage([](const QImage &image) { return !fileDialogShown(image); })
           && clickAt(importButton) && enterInFileDialog(file);
}

void TestMainWindowGui::importWhoseSaveIsRefusedAddsNothing_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("told");
    QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("the profiles folder cannot be written.");
    QTest::newRow("full") << QStringLiteral("full") << QStringLiteral("the disk is full.");
}

// An export imported by clicks while the profiles folder takes no file (its
// user made it read-only, or its disk is full) is said failed with that
// reason and adds nothing: no row, no profile file, and both picture stores
// as they were, no staged picture left. Once the folder takes files again,
// the same file is imported.
void TestMainWindowGui::importWhoseSaveIsRefusedAddsNothing()
{
    QFETCH(QString, refusal);
    QFETCH(QString, told);
    const QDir documents(m_home->filePath(QStringLiteral("Documents")));
    QVERIFY(documents.mkpath(QStringLiteral(".")));
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    const bool full = refusal == QLatin1String("full");
    if (full) {
        // The profiles folder on a small disk of the program's own.
        QVERIFY(QDir().mkpath(profilesFolder()));
        m_programWrapper = {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                            QStringLiteral("mount -t tmpfs -o size=1m,mode=0700 tmpfs \"$1\" || exit 77; shift; exec \"$@\""),
                            QStringLiteral("sh"), profilesFolder()};
    }
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    // The folder as the program sees it.
    const QString folder = full ? QStringLiteral("/proc/%1/root%2").arg(m_program.processId()).arg(profilesFolder())
                                : profilesFolder();
    const auto profileFiles = [&] {
        return QDir(folder).entryList({QStringLiteral("*.tvprofile")}, QDir::Files);
    };
    QTRY_COMPARE_WITH_TIMEOUT(profileFiles().size(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);
    // An export of the program's own profile, with a picture for each store.
    QFile stored(QDir(folder).filePath(profileFiles().constFirst()));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QString exported = documents.filePath(QStringLiteral("shared.tvprofile"));
    ProfileFakes::writeZip(exported, {{QStringLiteral("data"), stored.readAll()},
                                      {QStringLiteral("assets/numpad/f1d2"), ProfileFakes::pictureBytes(7)},
                                      {QStringLiteral("assets/media_dock/a9c4"), ProfileFakes::pictureBytes(8)}});
    const auto before = storedPictures();

    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    const QByteArray folderName = QFile::encodeName(folder);
    const QString filler = folder + QStringLiteral("/filler");
    if (full)
        QVERIFY(OwnMounts::fillFileSystem(filler));
    else
        QCOMPARE(::chmod(folderName.constData(), 0500), 0);
    const QStringList listed = TestSupport::folderListing(folder);
    QVERIFY(importByClicks(exported));
    QVERIFY2(waitForOutput(QStringLiteral("added: Unable to import profile settings: ") + told), qPrintable(m_output));
    QVERIFY(!m_output.contains(QStringLiteral("Profile settings were imported successfully")));
    QCOMPARE(storedOrder().size(), 1);
    QCOMPARE(TestSupport::folderListing(folder), listed);
    QCOMPARE(storedPictures(), before);

    if (full)
        QVERIFY(QFile::remove(filler));
    else
        QCOMPARE(::chmod(folderName.constData(), 0700), 0);
    QVERIFY(importByClicks(exported));
    QVERIFY2(waitForOutput(QStringLiteral("added: Profile settings were imported successfully")), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 2, 15000);
    QCOMPARE(profileFiles().size(), 2);
    const auto after = storedPictures();
    QVERIFY(after.at(0).size() > before.at(0).size() && after.at(1).size() > before.at(1).size());
}

// What the profiles overlay changed is there after a restart: the order,
// the typed name, the active profile and the device left out of it.
void TestMainWindowGui::profilesKeptOverARestart()
{
    const QStringList emulated{QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")};
    QVERIFY2(startProgram(emulated, 2), qPrintable(m_output));
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    const auto rowName = [](int row) { return QPoint(124, 150 + 28 * row); };

    QVERIFY(chooseFromFirstRowsMenu(QPoint(490, 180)));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("Racing")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(created).value(QStringLiteral("name")).toString(), QStringLiteral("Racing"),
                              15000);

    // The lower device row's box leaves that device out of the active one.
    const QPoint upperDeviceBox(952, 238);
    const QPoint lowerDeviceBox(952, 306);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, lowerDeviceBox); }).isNull());
    QVERIFY(clickAt(lowerDeviceBox));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(created).value(QStringLiteral("disabledDevices")).toArray().size(), 1, 15000);

    QVERIFY(pointerTo(onScreen(rowName(0))));
    QVERIFY(button("mousedown"));
    QVERIFY(stepDown(rowName(0), rowName(1).y() + 30));
    QVERIFY(button("mouseup"));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), (QStringList{first, created}), 15000);
    const QJsonValue disabled = storedProfile(created).value(QStringLiteral("disabledDevices"));

    AppTest::terminate(m_program, m_output);
    QCOMPARE(m_program.state(), QProcess::NotRunning);
    m_output.clear();
    QVERIFY2(startProgram(emulated, 2), qPrintable(m_output));
    QVERIFY2(m_output.contains(QStringLiteral("Init active profile \"Racing\"")), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    // The active second row in the accent, the first not; of the active
    // profile's two devices one is left out.
    const QImage restarted = settled([&](const QImage &image) {
        return accentAt(image, rowName(1)) && !accentAt(image, rowName(0))
               && accentAt(image, upperDeviceBox) != accentAt(image, lowerDeviceBox);
    });
    QVERIFY(!restarted.isNull());
    QVERIFY(restarted.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-profiles-restarted.png"))));
    QCOMPARE(storedOrder(), (QStringList{first, created}));
    QCOMPARE(storedNames(), (QStringList{QStringLiteral("Profile 1"), QStringLiteral("Racing")}));
    QCOMPARE(storedProfile(created).value(QStringLiteral("disabledDevices")), disabled);
}

namespace {

// Sets level `level` to `dpi` in the levels lists of a profile document
// (a "config" of objects with a value and a selected flag); true where one
// was found.
bool setDpiLevel(QJsonValue &value, int level, int dpi)
{
    bool changed = false;
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            QJsonValue entry = array.at(i);
            if (setDpiLevel(entry, level, dpi)) {
                array.replace(i, entry);
                changed = true;
            }
        }
        if (changed)
            value = array;
        return changed;
    }
    if (!value.isObject())
        return false;
    QJsonObject object = value.toObject();
    const QJsonArray config = object.value(QStringLiteral("config")).toArray();
    const bool levels = config.size() > level && config.at(level).toObject().contains(QStringLiteral("selected"))
                        && config.at(level).toObject().contains(QStringLiteral("value"));
    if (levels) {
        QJsonArray edited = config;
        QJsonObject entry = edited.at(level).toObject();
        entry.insert(QStringLiteral("value"), dpi);
        edited.replace(level, entry);
        object.insert(QStringLiteral("config"), edited);
        value = object;
        return true;
    }
    for (auto member = object.begin(); member != object.end(); ++member) {
        QJsonValue inner = member.value();
        if (setDpiLevel(inner, level, dpi)) {
            member.value() = inner;
            changed = true;
        }
    }
    if (changed)
        value = object;
    return changed;
}

// The popup of a conflict, centred on the window (480 by 361): the third
// option's radio button.
const QPoint synchronizeOption(463, 459);
// The warning colour of the device screens' marks.
const QColor warningColour(0xF5, 0xC5, 0x18);
// Where the device screens' profile selector stands: the top right.
const QRect profileSelectorStrip(760, 24, 600, 60);

} // namespace

int TestMainWindowGui::storeDpiLevel(int level, int value) const
{
    int changed = 0;
    const QDir profiles(profilesFolder());
    for (const QString &name : profiles.entryList({QStringLiteral("*.tvprofile")}, QDir::Files)) {
        QFile file(profiles.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QJsonValue document = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        if (!setDpiLevel(document, level, value))
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1;
        file.write(QJsonDocument(document.toObject()).toJson());
        ++changed;
    }
    return changed;
}

quint32 TestMainWindowGui::windowTitled(const QString &title) const
{
    quint32 window = 0;
    const bool found = QTest::qWaitFor(
        [&] {
            bool ok = false;
            const QString ids = runTool(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                         QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')},
                                        &ok);
            if (ok && !ids.isEmpty())
                window = ids.split(QLatin1Char('\n')).constFirst().toUInt();
            return window != 0;
        },
        30000);
    return found ? window : 0;
}

// A profile whose Falcon Arc levels differ from the mouse's: at start the
// popup asks about the Falcon Arc (and about the Kestrel, whose fresh
// emulation differs too), and Synchronize sends the profile's levels to the
// mouse.
void TestMainWindowGui::conflictAtStartSynchronizedByClicks()
{
    const QStringList devices{QStringLiteral("kestrel"), QStringLiteral("falcon-arc")};
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    const auto secondLevel = [this] {
        return emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")][1][QStringLiteral("value")].toInt();
    };
    QTRY_VERIFY_WITH_TIMEOUT(secondLevel() > 0, 20000);
    const int started = secondLevel();
    QVERIFY(AppTest::terminate(m_program, m_output));
    // The profile saved at quit, its second level moved; the mouse new.
    const int seeded = started == 1650 ? 1700 : 1650;
    QCOMPARE(storeDpiLevel(1, seeded), 1);
    QVERIFY(QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json"))));
    m_output.clear();
    m_extraEnvironment.insert(QStringLiteral("TAVRIN_RESOLVE_EMULATED"), QStringLiteral("1"));
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("has conflict in MouseDpiProperty")), qPrintable(m_output));
    // The conflicts are asked about in the order they were found.
    const qsizetype falconLine = m_output.indexOf(QRegularExpression(QStringLiteral("Device\\(Falcon Arc [^)]*\\) has conflict")));
    const qsizetype kestrelLine = m_output.indexOf(QRegularExpression(QStringLiteral("Device\\(Kestrel [^)]*\\) has conflict")));
    QVERIFY(falconLine >= 0);
    const int conflicts = kestrelLine >= 0 ? 2 : 1;
    const int falconTurn = kestrelLine >= 0 && kestrelLine < falconLine ? 1 : 0;
    QTRY_VERIFY_WITH_TIMEOUT(secondLevel() > 0, 20000);
    QCOMPARE(secondLevel(), started);

    // The popup's title, white on its ground; the option's row, the hint
    // picture beside the options (the device type's), the Apply button.
    const QRect title(456, 266, 240, 20);
    const auto popupShown = [&](const QImage &image) {
        return colourIn(image, title, QColor(0xFF, 0xFF, 0xFF), 40).has_value();
    };
    const QRect hint(824, 348, 80, 124);
    const QRect applyArea(770, 565, 150, 40);
    QImage previousHint;
    QVERIFY(pointerTo(offWindow));
    for (int turn = 0; turn < conflicts; ++turn) {
        const QImage asked = settled([&](const QImage &image) {
            return popupShown(image) && (previousHint.isNull() || image.copy(hint) != previousHint);
        });
        QVERIFY2(!asked.isNull(), qPrintable(QString::number(turn)));
        previousHint = asked.copy(hint);
        if (turn == falconTurn) {
            QVERIFY(asked.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-conflict-popup.png"))));
            QCOMPARE(secondLevel(), started);
        }
        QVERIFY(clickAt(synchronizeOption));
        QVERIFY(pointerTo(offWindow));
        const std::optional<QPoint> apply = steadyButton(applyArea, accent500);
        QVERIFY(apply);
        if (turn == falconTurn)
            QVERIFY(!grab(QStringLiteral("68b-conflict-synchronize.png")).isNull());
        QVERIFY(clickAt(*apply));
        QVERIFY(pointerTo(offWindow));
        if (turn == falconTurn)
            QTRY_COMPARE_WITH_TIMEOUT(secondLevel(), seeded, 20000);
    }
    const QImage settledDown = settled([&](const QImage &image) { return !popupShown(image); });
    QVERIFY(!settledDown.isNull());
    QVERIFY(settledDown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-conflict-resolved.png"))));
    QCOMPARE(secondLevel(), seeded);
    QVERIFY(!QSettings(settingsPath(), QSettings::IniFormat).contains(QStringLiteral("Profiles/resolveAction")));
}

bool TestMainWindowGui::linkByFileSelector(const QString &profile, const QString &program, const QString &shotPrefix)
{
    // The selector's field opens the file dialog; the path typed there and
    // entered picks the file.
    const QPoint fileSelector(640, 154);
    const QPoint dialogProbe(680, 430);
    const QImage before = settled([](const QImage &) { return true; });
    if (before.isNull() || !clickAt(fileSelector)
        || !enterInFileDialog(program, shotPrefix.isEmpty() ? QString() : shotPrefix + QStringLiteral("-typed.png"))
        || !QTest::qWaitFor([&] {
               return storedProfile(profile).value(QStringLiteral("linkedAppPath")).toString()
                      == QUrl::fromLocalFile(program).toString();
           }, 15000))
        return false;
    // The field names the file in the accent.
    const QImage linked = settled([&](const QImage &image) {
        return image.pixelColor(dialogProbe) == before.pixelColor(dialogProbe)
               && colourIn(image, QRect(480, 140, 200, 28), accent500, 40).has_value();
    });
    return !linked.isNull()
           && (shotPrefix.isEmpty()
               || linked.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(shotPrefix + QStringLiteral("-profile.png"))));
}

bool TestMainWindowGui::startWithACreatedProfile(QString *first, QString *created)
{
    // The order can be written before the active one.
    return startProgram({QStringLiteral("kestrel")}, 1) && createProfileInOverlay(first, created)
           && QTest::qWaitFor([&] { return storedText(QStringLiteral("Profiles/lastActiveId")) == *created; }, 15000);
}

quint32 TestMainWindowGui::startTestWindow(QProcess &program, const QString &title, const QString &executable)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(executable, {title});
    return program.waitForStarted() ? windowTitled(title) : 0;
}

bool TestMainWindowGui::seedLinkedProfile(const QString &id, const QString &name, const QString &colour,
                                          const QString &program)
{
    // The unlinked blue profile of the fixture, made another.
    QFile fixture(QDir(QStringLiteral(TAVRIN_KEYBINDING_PROFILES)).filePath(QStringLiteral("linked-before.tvprofile")));
    if (!fixture.open(QIODevice::ReadOnly))
        return false;
    const QString link = program.isEmpty() ? QString() : QUrl::fromLocalFile(program).toString();
    const QByteArray content = QString::fromUtf8(fixture.readAll())
                                   .replace(QStringLiteral("{8a4f2c61-3d7e-4b95-a0c8-5e1f9b2d7c43}"), id)
                                   .replace(QStringLiteral("\"name\": \"Before\""), QStringLiteral("\"name\": \"%1\"").arg(name))
                                   .replace(QStringLiteral("\"linkedAppPath\": \"\""),
                                            QStringLiteral("\"linkedAppPath\": \"%1\"").arg(link))
                                   .replace(QStringLiteral("#ff00aaff"), colour)
                                   .toUtf8();
    QFile file(QDir(profilesFolder()).filePath(QString(id).remove(u'{').remove(u'}') + QStringLiteral(".tvprofile")));
    return QDir().mkpath(profilesFolder()) && file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
           && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A profile linked, through the file selector, to a window program of the
// test's own by a symbolic link to it: that window in front makes it the
// active profile, Tavrin in front again the one before.
void TestMainWindowGui::linkedProgramInFrontActivatesItsProfile()
{
    const QString link = m_home->filePath(QStringLiteral("programs/test-window"));
    QVERIFY(QDir().mkpath(QFileInfo(link).path()));
    QVERIFY(QFile::link(QStringLiteral(TAVRIN_TEST_WINDOW), link));
    QString first;
    QString created;
    QVERIFY2(startWithACreatedProfile(&first, &created), qPrintable(m_output));
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };
    QVERIFY(linkByFileSelector(created, link, QStringLiteral("68b-linked")));

    // The first profile made active by a click on its row, below.
    const QPoint firstRow(124, 178);
    QVERIFY(clickAt(firstRow));
    QTRY_COMPARE_WITH_TIMEOUT(active(), first, 15000);

    // The window program, started by its own path, brought to the front.
    QProcess windowProgram;
    const quint32 window = startTestWindow(windowProgram, QStringLiteral("Linked test window"));
    QVERIFY(window != 0);
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(window)}));
    QTRY_COMPARE_WITH_TIMEOUT(active(), created, 15000);
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    QVERIFY(!grab(QStringLiteral("68b-linked-window-in-front.png")).isNull());

    // Tavrin in front again: the profile from before.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(active(), first, 15000);
    QVERIFY(pointerTo(offWindow));
    const QImage back = settled([&](const QImage &image) {
        return accentAt(image, firstRow) && !accentAt(image, QPoint(124, 150));
    });
    QVERIFY(!back.isNull());
    QVERIFY(back.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-linked-back.png"))));
    windowProgram.terminate();
    QVERIFY(windowProgram.waitForFinished(30000));
}

// However the linked program leaves the front, the profile from before
// comes back, on the keyboard too: a click on the desktop (no window
// active), a window that names no process, the program's last window closed
// with no other window to take the front (the window manager leaves the dead
// window named active). A front that stays without a program, or goes from
// one window of the linked program to another, switches nothing.
void TestMainWindowGui::linkedProfileEndsWhenItsProgramLeavesTheFront()
{
    const QString before = QStringLiteral("{8a4f2c61-3d7e-4b95-a0c8-5e1f9b2d7c43}");
    QVERIFY(seedLightingProfile(before, QStringLiteral("linked-before.tvprofile")));
    const QString link = m_home->filePath(QStringLiteral("programs/test-window"));
    QVERIFY(QDir().mkpath(QFileInfo(link).path()));
    QVERIFY(QFile::link(QStringLiteral(TAVRIN_TEST_WINDOW), link));
    m_extraLoggingRules = QStringLiteral("\nprofile.activation_contoller.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    // The Kestrel's colour: the seeded profile's blue, or the new profile's.
    const QColor beforeColour(0x00, 0xaa, 0xff);
    const auto kestrelColour = [this] {
        return QColor(kestrelLighting()[QStringLiteral("global")][QStringLiteral("colors")][0].toString());
    };
    QTRY_COMPARE_WITH_TIMEOUT(kestrelColour(), beforeColour, 20000);
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    QCOMPARE(first, before);
    QTRY_VERIFY_WITH_TIMEOUT(kestrelColour().isValid() && kestrelColour() != beforeColour, 20000);
    QVERIFY(linkByFileSelector(created, link, {}));
    const QPoint firstRow(124, 178);
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };
    const auto beforeBack = [&] {
        return QTest::qWaitFor([&] { return active() == before && kestrelColour() == beforeColour; }, 20000);
    };
    QVERIFY(clickAt(firstRow));
    QVERIFY(beforeBack());

    // The linked program's window and one that names no process, out of
    // the way above the program's.
    QProcess linkedProgram;
    const quint32 linkedWindow = startTestWindow(linkedProgram, QStringLiteral("Linked test window"));
    QVERIFY(linkedWindow != 0);
    QProcess otherProgram;
    const quint32 noProcessWindow = startTestWindow(otherProgram, QStringLiteral("Window of no process"));
    QVERIFY(noProcessWindow != 0);
    QVERIFY(takeProcessId(noProcessWindow));
    for (const auto &[window, x] : {std::pair{linkedWindow, 0}, std::pair{noProcessWindow, 320}}) {
        QVERIFY(xdotool({QStringLiteral("windowsize"), QString::number(window), QStringLiteral("300"), QStringLiteral("150")}));
        QVERIFY(xdotool({QStringLiteral("windowmove"), QString::number(window), QString::number(x), QStringLiteral("0")}));
    }
    const auto inFront = [&](quint32 window) {
        return xdotool({QStringLiteral("windowactivate"), QString::number(window)})
               && QTest::qWaitFor([&] { return activeWindow() == window; }, 20000);
    };
    const auto linkedInFront = [&] {
        return inFront(linkedWindow) && QTest::qWaitFor([&] {
                   return active() == created && kestrelColour().isValid() && kestrelColour() != beforeColour;
               }, 20000);
    };
    // The overlay marks the profile from before active.
    const auto shot = [&](const QString &name) {
        if (!pointerTo(offWindow))
            return false;
        const QImage shown = settled([&](const QImage &image) {
            return accentAt(image, firstRow) && !accentAt(image, QPoint(124, 150));
        });
        return !shown.isNull() && shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(name));
    };
    // The applications the program was told of in front, in turn: all it
    // wrote until now, since it writes of one before it switches for it.
    const auto told = [this] {
        while (m_program.waitForReadyRead(0)) {
        }
        m_output += QString::fromUtf8(m_program.readAll());
        QStringList paths;
        static const QRegularExpression line(QStringLiteral("Foreground app path changed: ([^\\n]*)"));
        for (const QRegularExpressionMatch &match : line.globalMatch(m_output))
            paths.append(match.captured(1).trimmed());
        return paths;
    };
    const QString linkedPath = QFileInfo(QStringLiteral(TAVRIN_TEST_WINDOW)).canonicalFilePath();
    // The program's own window in front is an unlinked program's.
    QVERIFY(inFront(m_window));
    QVERIFY(beforeBack());

    // A click on the desktop, where no window is.
    QVERIFY(linkedInFront());
    QVERIFY(pointerTo(offWindow));
    QVERIFY(button("click"));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), 0u, 20000);
    QVERIFY(beforeBack());
    QVERIFY(shot(QStringLiteral("68b-linked-desktop-clicked.png")));

    // Again, then the window of no process: still no program in front,
    // told by nothing until the linked one is back.
    qsizetype mark = told().size();
    QCOMPARE(told().constLast(), QString());
    QVERIFY(button("click"));
    QVERIFY(inFront(noProcessWindow));
    QVERIFY(linkedInFront());
    QCOMPARE(told().mid(mark), QStringList{linkedPath});

    // The window of no process from the linked one.
    QVERIFY(inFront(noProcessWindow));
    QVERIFY(beforeBack());
    QVERIFY(shot(QStringLiteral("68b-linked-no-process-in-front.png")));

    // A second window of the linked program, and the program's own window
    // minimised: a click inside the linked one keeps it in front, and its
    // end (the program killed) gives the front to the second window, which
    // keeps the profile. That one closed by the window manager's Alt+F4
    // leaves no window to take the front, and the dead one named.
    otherProgram.kill();
    QVERIFY(otherProgram.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(noProcessWindow), 20000);
    QProcess secondProgram;
    const quint32 secondWindow = startTestWindow(secondProgram, QStringLiteral("Second linked window"));
    QVERIFY(secondWindow != 0);
    QVERIFY(xdotool({QStringLiteral("windowsize"), QString::number(secondWindow), QStringLiteral("300"), QStringLiteral("150")}));
    QVERIFY(xdotool({QStringLiteral("windowmove"), QString::number(secondWindow), QStringLiteral("320"), QStringLiteral("0")}));
    QVERIFY(inFront(secondWindow));
    QVERIFY(linkedInFront());
    QVERIFY(xdotool({QStringLiteral("windowminimize"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), iconicState, 20000);
    mark = told().size();
    QVERIFY(pointerTo(QPoint(150, 100)));
    QVERIFY(button("click"));
    QCOMPARE(activeWindow(), linkedWindow);
    linkedProgram.kill();
    QVERIFY(linkedProgram.waitForFinished(30000));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), secondWindow, 20000);
    QVERIFY(keys({QStringLiteral("alt+F4")}));
    QVERIFY(secondProgram.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(secondWindow), 20000);
    QCOMPARE(activeWindow(), secondWindow);
    QVERIFY(beforeBack());
    QCOMPARE(told().mid(mark), QStringList{QString()});
    QVERIFY(inFront(m_window));
    QVERIFY(shot(QStringLiteral("68b-linked-window-closed.png")));
}

// Two programs, each linked to a profile of its own, and the profile from
// before, unlinked, active: going from one's window to the other's ten
// times, by a click or the window manager's activation, switches
// straight between their profiles, and the keyboard never gets the profile
// from before between them (the window manager names no window for a
// moment on the way); a click on the desktop brings it back.
void TestMainWindowGui::linkedProgramsSwitchStraight()
{
    // Copies of the window program: links to it would name one executable.
    const QDir programs(m_home->filePath(QStringLiteral("programs")));
    QVERIFY(programs.mkpath(QStringLiteral(".")));
    const QStringList executables{programs.filePath(QStringLiteral("first-window")),
                                  programs.filePath(QStringLiteral("second-window"))};
    for (const QString &executable : executables)
        QVERIFY(QFile::copy(QStringLiteral(TAVRIN_TEST_WINDOW), executable));
    const QString before = QStringLiteral("{8a4f2c61-3d7e-4b95-a0c8-5e1f9b2d7c43}");
    const QStringList linked{QStringLiteral("{5b0e7d32-9c1a-4f68-b2d4-7a3e6f1c8d05}"),
                             QStringLiteral("{c3f91a87-2e5b-4d06-9a7c-1b8e4d2f6a39}")};
    QVERIFY(seedLinkedProfile(before, QStringLiteral("Before"), QStringLiteral("#ff00aaff"), {}));
    QVERIFY(seedLinkedProfile(linked[0], QStringLiteral("First"), QStringLiteral("#ffff0000"), executables[0]));
    QVERIFY(seedLinkedProfile(linked[1], QStringLiteral("Second"), QStringLiteral("#ff00ff00"), executables[1]));
    storeSetting(QStringLiteral("Profiles/order"), QStringList{before, linked[0], linked[1]});
    storeSetting(QStringLiteral("Profiles/lastActiveId"), before);
    m_extraLoggingRules = QStringLiteral("\nprofile.activation_contoller.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QList<QColor> colours{QColor(0xff, 0, 0), QColor(0, 0xff, 0)};
    const QColor beforeColour(0x00, 0xaa, 0xff);
    const auto kestrelColour = [this] {
        return QColor(kestrelLighting()[QStringLiteral("global")][QStringLiteral("colors")][0].toString());
    };
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };
    QTRY_COMPARE_WITH_TIMEOUT(kestrelColour(), beforeColour, 20000);

    // The two windows side by side, out of the way above the program's.
    QList<std::shared_ptr<QProcess>> windowPrograms;
    QList<quint32> windows;
    for (int i = 0; i < 2; ++i) {
        windowPrograms.append(std::make_shared<QProcess>());
        windows.append(startTestWindow(*windowPrograms[i], QStringLiteral("Linked window %1").arg(i + 1), executables[i]));
        QVERIFY(windows[i] != 0);
        QVERIFY(xdotool({QStringLiteral("windowsize"), QString::number(windows[i]), QStringLiteral("300"), QStringLiteral("150")}));
        QVERIFY(xdotool({QStringLiteral("windowmove"), QString::number(windows[i]), QString::number(320 * i), QStringLiteral("0")}));
    }
    const auto inFront = [&](int i) {
        return QTest::qWaitFor([&] {
            return activeWindow() == windows[i] && active() == linked[i] && kestrelColour() == colours[i];
        }, 20000);
    };
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(windows[0])}));
    QVERIFY(inFront(0));
    const auto output = [this] {
        while (m_program.waitForReadyRead(0)) {
        }
        m_output += QString::fromUtf8(m_program.readAll());
        return m_output;
    };
    const qsizetype mark = output().size();
    const int writes = globalWrites();

    // By a click inside the other window, and by the window manager's
    // activation, in turn.
    for (int turn = 0; turn < 10; ++turn) {
        const int to = (turn + 1) % 2;
        const bool byClick = turn % 2 == 0;
        const bool done = byClick ? pointerTo(QPoint(320 * to + 150, 75)) && button("click")
                                  : xdotool({QStringLiteral("windowactivate"), QString::number(windows[to])});
        QVERIFY2(done && inFront(to), qPrintable(QStringLiteral("turn %1").arg(turn)));
    }
    const QString during = output().mid(mark);
    static const QRegularExpression switchLine(QStringLiteral("Switching active profile from [^\n]*"));
    QStringList switches;
    for (const QRegularExpressionMatch &match : switchLine.globalMatch(during))
        switches.append(match.captured(0));
    QVERIFY2(switches.size() == 10 && !during.contains(QStringLiteral("to \"Before\"")), qPrintable(switches.join(u'\n')));
    QVERIFY2(!during.contains(QStringLiteral("Foreground app path changed: \n")), qPrintable(during));
    // A lighting written a switch, not two (the second one's and the one
    // from before); the first activation's may still be landing.
    QVERIFY2(globalWrites() - writes < 2 * 10, qPrintable(QString::number(globalWrites() - writes)));

    // A click on the desktop, where no window is.
    QVERIFY(pointerTo(offWindow));
    QVERIFY(button("click"));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), 0u, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(active() == before && kestrelColour() == beforeColour, 20000);
    for (const std::shared_ptr<QProcess> &program : std::as_const(windowPrograms)) {
        program->terminate();
        QVERIFY(program->waitForFinished(30000));
    }
}

// A profile linked by the file selector to a launcher script, "#!/bin/sh"
// and then the program (that changes to its own folder first, as game
// starts do), is active while a window of the program the script started is
// in front, and the profile from before comes back with another window; a
// text file picked there is said and links nothing.
void TestMainWindowGui::profileLinkedToALauncherScript()
{
    const QDir games(m_home->filePath(QStringLiteral("games")));
    QVERIFY(games.mkpath(QStringLiteral(".")));
    const QString script = games.filePath(QStringLiteral("start-game"));
    const QString notes = games.filePath(QStringLiteral("notes.txt"));
    for (const auto &[path, content] : {std::pair{script, QStringLiteral("#!/bin/sh\ncd \"$(dirname \"$0\")\"\n\"%1\" \"$@\"\n")
                                                              .arg(QStringLiteral(TAVRIN_TEST_WINDOW))},
                                        std::pair{notes, QStringLiteral("Start with start-game.\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(content.toUtf8()) > 0);
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    m_extraLoggingRules = QStringLiteral("\nprofile.activation_contoller.debug=true");
    QString first;
    QString created;
    QVERIFY2(startWithACreatedProfile(&first, &created), qPrintable(m_output));
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };

    // The text file: the dialog that says so, over the panel; nothing linked.
    const QPoint fileSelector(640, 154);
    QVERIFY(pointerTo(offWindow));
    const QImage panel = settled([](const QImage &) { return true; });
    QVERIFY(!panel.isNull());
    QVERIFY(clickAt(fileSelector));
    QVERIFY(enterInFileDialog(notes));
    const QRect dialog = dialogArea(QRect(QPoint(), m_geometry.size()));
    const QImage said = settled([&](const QImage &image) {
        return !fileDialogShown(image) && buttonIn(image, dialog, accent500).has_value()
               && image.copy(dialog) != panel.copy(dialog);
    });
    QVERIFY(!said.isNull());
    QVERIFY(said.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-linked-no-program.png"))));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return !buttonIn(image, dialog, accent500).has_value(); }).isNull());
    QCOMPARE(storedProfile(created).value(QStringLiteral("linkedAppPath")).toString(), QString());

    // The script.
    QVERIFY(linkByFileSelector(created, script, QStringLiteral("68b-linked-script")));
    const QPoint firstRow(124, 178);
    QVERIFY(clickAt(firstRow));
    QTRY_COMPARE_WITH_TIMEOUT(active(), first, 15000);

    // Started by its path, as the desktop starts it: the window is the
    // program's, started by the shell the script runs in.
    QProcess game;
    const quint32 window = startTestWindow(game, QStringLiteral("Started by a script"), script);
    QVERIFY(window != 0);
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(window)}));
    QTRY_COMPARE_WITH_TIMEOUT(active(), created, 15000);
    QVERIFY2(waitForOutput(QStringLiteral("Foreground app started by: ") + QFileInfo(script).canonicalFilePath()),
             qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("68b-linked-script-in-front.png")).isNull());

    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(active(), first, 15000);
    // The program's connection ended, the script ends with it.
    QVERIFY(xdotool({QStringLiteral("windowkill"), QString::number(window)}));
    QVERIFY(game.waitForFinished(30000));
}

// A later start with --minimize (the desktop session's, or a user's script)
// while a linked program is in front: the window stays behind it and the
// linked profile stays active. A plain start still brings the window to the
// front, and with it the profile from before.
void TestMainWindowGui::laterStartWithMinimizeLeavesTheFront()
{
    const QString before = QStringLiteral("{8a4f2c61-3d7e-4b95-a0c8-5e1f9b2d7c43}");
    QVERIFY(seedLightingProfile(before, QStringLiteral("linked-before.tvprofile")));
    // The same profile again under another name, linked to the test's window program.
    const QString linked = QStringLiteral("{3e6b1d92-5a4c-4f07-b8e1-9c2d7a4f6b15}");
    QFile fixture(QDir(profilesFolder()).filePath(QString(before).remove(u'{').remove(u'}') + QStringLiteral(".tvprofile")));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray text = fixture.readAll();
    const QByteArray program = QUrl::fromLocalFile(QFileInfo(QStringLiteral(TAVRIN_TEST_WINDOW)).canonicalFilePath())
                                   .toEncoded();
    text.replace(before.toUtf8(), linked.toUtf8())
        .replace("\"name\": \"Before\"", "\"name\": \"Linked\"")
        .replace("\"linkedAppPath\": \"\"", "\"linkedAppPath\": \"" + program + '"');
    QFile copy(QDir(profilesFolder()).filePath(QString(linked).remove(u'{').remove(u'}') + QStringLiteral(".tvprofile")));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(text) == text.size());
    copy.close();
    storeSetting(QStringLiteral("Profiles/order"), QStringList{before, linked});
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };

    // Two windows of the linked program, the first in front.
    QProcess linkedProgram;
    const quint32 linkedWindow = startTestWindow(linkedProgram, QStringLiteral("Linked test window"));
    QVERIFY(linkedWindow != 0);
    QProcess secondProgram;
    const quint32 secondWindow = startTestWindow(secondProgram, QStringLiteral("Second linked window"));
    QVERIFY(secondWindow != 0);
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(linkedWindow)}));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), linkedWindow, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(active(), linked, 20000);

    const auto startAgain = [this](const QStringList &arguments) {
        QProcess later;
        later.setProcessEnvironment(m_program.processEnvironment());
        later.setProcessChannelMode(QProcess::MergedChannels);
        later.start(m_programPath, arguments);
        return later.waitForFinished(30000) && later.exitStatus() == QProcess::NormalExit && later.exitCode() == 0;
    };
    FocusWatch focus(m_window);
    QVERIFY(focus.isListening());
    QVERIFY(startAgain({QStringLiteral("--minimize")}));
    const QString left = QStringLiteral("A later start with --minimize left the window as it was");
    QVERIFY2(waitForOutput(left), qPrintable(m_output.right(1500)));
    // The window manager takes requests in turn: once the second window is
    // in front by a request sent after the start was heard, any request of
    // the program's to show its window has been taken.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(secondWindow)}));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), secondWindow, 20000);
    QCOMPARE(focus.focused(), 0);
    QCOMPARE(wmState(m_window), normalState);
    QCOMPARE(active(), linked);

    // A plain later start: the window in front, the profile from before.
    QVERIFY(startAgain({}));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), m_window, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(focus.focused() > 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(active(), before, 20000);
    linkedProgram.terminate();
    secondProgram.terminate();
    QVERIFY(linkedProgram.waitForFinished(30000) && secondProgram.waitForFinished(30000));
}

// A profile that leaves the mouse out: the mouse's screen shows the warning
// beside the profile selector, the keyboard's none.
void TestMainWindowGui::mouseLeftOutOfTheProfileWarnsOnItsScreen()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    QTRY_VERIFY_WITH_TIMEOUT(!emulatedSerial(falconArcModelId).isEmpty(), 20000);
    const QString mouse = emulatedSerial(falconArcModelId);
    const auto disabled = [&] { return textsOf(storedProfile(created).value(QStringLiteral("disabledDevices"))); };

    // The devices in the order they came up: the box that leaves the mouse
    // out is the upper one's or, ticked again, the lower one's.
    const QPoint upperDeviceBox(952, 238);
    const QPoint lowerDeviceBox(952, 306);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) {
                 return accentAt(image, upperDeviceBox) && accentAt(image, lowerDeviceBox);
             }).isNull());
    QVERIFY(clickAt(upperDeviceBox));
    QTRY_COMPARE_WITH_TIMEOUT(disabled().size(), 1, 15000);
    if (disabled() != QStringList{mouse}) {
        QVERIFY(clickAt(upperDeviceBox));
        QTRY_VERIFY_WITH_TIMEOUT(disabled().isEmpty(), 15000);
        QVERIFY(clickAt(lowerDeviceBox));
        QTRY_COMPARE_WITH_TIMEOUT(disabled().size(), 1, 15000);
    }
    QCOMPARE(disabled(), QStringList{mouse});
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) {
                 return accentAt(image, upperDeviceBox) != accentAt(image, lowerDeviceBox);
             }).isNull());
    QVERIFY(!grab(QStringLiteral("68b-mouse-left-out.png")).isNull());

    // The overlay closed by its button, each device's screen from its tile.
    const QPoint overlayCloseButton(974, 50);
    QVERIFY(clickUntil(overlayCloseButton, [](const QImage &image) { return !accentAt(image, profilesButton); }));
    const auto warningShown = [](const QImage &image) {
        return colourIn(image, profileSelectorStrip, warningColour, 24).has_value();
    };
    const struct
    {
        QPoint tile;
        const char *device;
        bool warned;
        const char *shot;
    } screens[] = {{falconTile, "Device(Falcon Arc", true, "68b-mouse-screen-warns.png"},
                   {kestrelTile, "Device(Kestrel", false, "68b-keyboard-screen-no-warning.png"}};
    for (const auto &screen : screens) {
        const QString update = QStringLiteral("Update active device ") + QLatin1String(screen.device);
        const int updates = int(m_output.count(update));
        QVERIFY(clickUntil(homeButton, [](const QImage &image) { return bannerShown(image); }));
        QVERIFY(!settled([&](const QImage &image) { return image.pixelColor(screen.tile) != homeBackground; }).isNull());
        QVERIFY(clickAt(screen.tile));
        QVERIFY2(waitForOutput(update, updates + 1), qPrintable(m_output));
        QVERIFY(pointerTo(offWindow));
        // The selector drawn, the screen at rest.
        const QImage shown = settled([&](const QImage &image) {
            return colourIn(image, profileSelectorStrip, neutral500, 12).has_value() && warningShown(image) == screen.warned;
        });
        QVERIFY2(!shown.isNull(), screen.device);
        QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QString::fromLatin1(screen.shot))));
        if (!screen.warned)
            continue;
        // Under the pointer the mark explains itself in a tool tip below it.
        const QPoint mark = *colourIn(shown, profileSelectorStrip, warningColour, 24);
        QVERIFY(pointerTo(onScreen(mark)));
        const QRect below(mark.x() - 120, mark.y() + 12, 240, 60);
        const QImage explained = settled([&](const QImage &image) { return image.copy(below) != shown.copy(below); });
        QVERIFY(!explained.isNull());
        QVERIFY(explained.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-mouse-screen-warning-tip.png"))));
        QVERIFY(pointerTo(offWindow));
    }
}

// The profile export's dialog opens in the home folder: a typed absolute
// path reaches the file; then, open in that folder, a path through a
// folder below it; a folder nobody may write to gets the toast saying so,
// and nothing is written.
void TestMainWindowGui::fileDialogOfProfileExport()
{
    const QDir exports(m_home->filePath(QStringLiteral("exports")));
    QVERIFY(exports.mkpath(QStringLiteral("deeper")));
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    const QPoint menuItemExport(490, 234);

    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(exports.filePath(QStringLiteral("racing")),
                              QStringLiteral("81-file-dialog-profile-export.png")));
    QVERIFY2(waitForOutput(QStringLiteral("added: Profile settings were exported successfully")), qPrintable(m_output));
    QVERIFY(exports.exists(QStringLiteral("racing.tvprofile")));

    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(QStringLiteral("deeper/second")));
    QVERIFY2(waitForOutput(QStringLiteral("added: Profile settings were exported successfully"), 2), qPrintable(m_output));
    QVERIFY(exports.exists(QStringLiteral("deeper/second.tvprofile")));

    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(QStringLiteral("/proc/racing")));
    QVERIFY2(waitForOutput(QStringLiteral("added: Unable to export profile settings: the file cannot be written there. "
                                          "Please choose a folder you can write to.")),
             qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    // The toast, red, at the top right of the content.
    const QImage refused = settled([](const QImage &image) {
        return colourIn(image, QRect(900, 24, 460, 120), errorColour, 30).has_value();
    });
    QVERIFY(!refused.isNull());
    QVERIFY(refused.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("80-profile-export-refused.png"))));
    QCOMPARE(exports.entryList(QDir::Files), QStringList{QStringLiteral("racing.tvprofile")});
}
