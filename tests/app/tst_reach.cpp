// Every control within the user's reach in a small or scaled window: on a
// 1024 x 600 screen and on a full HD one at 150 % (1280 x 720 of the
// program's pixels), the window maximised as the program allows it, every
// screen, sub-screen, mode, overlay, tutorial step and popup is opened, the
// pictures' popups and their crop editors by clicks, and every control shown
// must lie within the window and within all that cuts it (a clipping panel,
// its popup), or inside an area that scrolls it in; and no text may lie over
// a picture. A row for each screen, so that each tells its own.

#include "InterfaceWalk.h"
#include "common/SettingsFiles.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QUrl>

using namespace UiWalk;

namespace {

// The screens of reach-screens.json, by a place on each.
const QPoint smallScreen(1925, 0);
const QPoint scaledScreen(100, 100);

// One control out of reach, or one text over a picture, and where.
using Miss = Finding;

// What the user works with: a click, a drag, a key or a wheel on it does
// something.
bool isControl(const QQuickItem *item)
{
    for (const char *type : {"QQuickAbstractButton", "QQuickSlider", "QQuickRangeSlider", "QQuickComboBox",
                             "QQuickSpinBox", "QQuickDial", "QQuickTextInput", "QQuickTextEdit"}) {
        if (isA(item, type))
            return true;
    }
    return isA(item, "QQuickMouseArea") && item->isEnabled();
}

// Whether the user can scroll `flickable` that way: its content is longer
// than its view, and a drag, the wheel or a scroll bar moves it.
bool scrolls(const QQuickItem *flickable, Qt::Orientation orientation)
{
    const bool down = orientation == Qt::Vertical;
    const qreal length = flickable->property(down ? "contentHeight" : "contentWidth").toReal();
    if (length <= (down ? flickable->height() : flickable->width()) + 1)
        return false;
    if (flickable->property("interactive").toBool()) {
        // Auto, auto if needed, or that way.
        const int direction = flickable->property("flickableDirection").toInt();
        if (direction == 0 || direction == 0xc || (direction & (down ? 0x2 : 0x1)))
            return true;
    }
    const auto *content = flickable->property("contentItem").value<QQuickItem *>();
    for (const QObject *owner : {static_cast<const QObject *>(flickable), static_cast<const QObject *>(content)}) {
        if (!owner)
            continue;
        for (const QObject *child : owner->children()) {
            if (isA(child, "QQuickWheelHandler") && child->property("enabled").toBool())
                return true;
            const auto *bar = qobject_cast<const QQuickItem *>(child);
            if (bar && isA(bar, "QQuickScrollBar") && shown(bar)
                && bar->property("orientation").toInt() == orientation)
                return true;
        }
    }
    return false;
}

// `rect` moved along that way into `view`, where it lies within `extent`,
// the content the view scrolls over; a rect longer than the view is in
// reach wherever a part of it is.
QRectF scrolledIn(QRectF rect, const QRectF &view, const QRectF &extent, Qt::Orientation orientation)
{
    const bool down = orientation == Qt::Vertical;
    const auto low = [down](const QRectF &r) { return down ? r.top() : r.left(); };
    const auto high = [down](const QRectF &r) { return down ? r.bottom() : r.right(); };
    if (low(rect) < low(extent) - 1 || high(rect) > high(extent) + 1)
        return rect;
    qreal shift = 0;
    if (high(rect) - low(rect) > high(view) - low(view))
        shift = low(view) - low(rect);
    else if (low(rect) < low(view))
        shift = low(view) - low(rect);
    else if (high(rect) > high(view))
        shift = high(view) - high(rect);
    rect.translate(down ? 0 : shift, down ? shift : 0);
    return down ? QRectF(rect.left(), std::max(rect.top(), view.top()), rect.width(),
                         std::min(rect.bottom(), view.bottom()) - std::max(rect.top(), view.top()))
                : QRectF(std::max(rect.left(), view.left()), rect.top(),
                         std::min(rect.right(), view.right()) - std::max(rect.left(), view.left()), rect.height());
}

// Why the user cannot bring `control` into sight whole, or nothing.
QString outOfReach(const QQuickItem *control, const QRectF &window)
{
    QRectF rect = sceneRect(control);
    for (const QQuickItem *up = control->parentItem(); up; up = up->parentItem()) {
        if (up->width() <= 0 || up->height() <= 0)
            continue;
        if (isA(up, "QQuickFlickable")) {
            const QRectF view = sceneRect(up);
            const auto *content = up->property("contentItem").value<QQuickItem *>();
            const QRectF extent = content ? sceneRect(content) : view;
            for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
                if (scrolls(up, orientation))
                    rect = scrolledIn(rect, view, extent, orientation);
            }
        }
        if ((up->clip() || isA(up, "QQuickPopupItem")) && !contains(sceneRect(up), rect))
            return QStringLiteral("cut by %1").arg(nameOf(up));
    }
    if (!contains(window, rect))
        return QStringLiteral("beyond the window");
    return {};
}

// The popup an item is shown in, or none for the window's own content.
const QQuickItem *layerOf(const QQuickItem *item)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (isA(up, "QQuickPopupItem"))
            return up;
    }
    return nullptr;
}

// The part of `item` that its clipping panels leave to be seen.
QRectF seenPart(const QQuickItem *item, QRectF rect)
{
    for (const QQuickItem *up = item->parentItem(); up && !rect.isEmpty(); up = up->parentItem()) {
        if (up->clip() || isA(up, "QQuickPopupItem"))
            rect &= sceneRect(up);
    }
    return rect;
}

// A picture, not an icon: what an image paints, the least side 64 or more.
constexpr qreal leastPicture = 64;

struct Picture
{
    const QQuickItem *item;
    QRectF painted;
};

QRectF paintedRect(const QQuickItem *image)
{
    const QSizeF painted(image->property("paintedWidth").toReal(), image->property("paintedHeight").toReal());
    QRectF rect(QPointF(0, 0), painted);
    rect.moveCenter(QPointF(image->width() / 2, image->height() / 2));
    return seenPart(image, image->mapRectToScene(rect));
}

void collect(QQuickItem *item, const QRectF &window, QList<Miss> &misses, QList<Picture> &pictures,
             QList<const QQuickItem *> &texts)
{
    if (!shown(item))
        return;
    if (item->width() > 0 && item->height() > 0 && isControl(item)) {
        const QString reason = outOfReach(item, window);
        if (!reason.isEmpty()) {
            QString what = item->property("text").toString();
            if (what.isEmpty() || isA(item, "QQuickTextInput"))
                what = nameOf(item);
            misses.append({what, reason, nameOf(item)});
        }
    }
    if (isA(item, "QQuickImage")) {
        const QRectF painted = paintedRect(item);
        if (painted.width() >= leastPicture && painted.height() >= leastPicture)
            pictures.append({item, painted});
    } else if (isA(item, "QQuickText") && !item->property("text").toString().trimmed().isEmpty()) {
        texts.append(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, window, misses, pictures, texts);
}

bool isInside(const QQuickItem *item, const QQuickItem *outer)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up == outer)
            return true;
    }
    return false;
}

bool opaque(const QQuickItem *item)
{
    if (isA(item, "QQuickRectangle"))
        return item->property("color").value<QColor>().alphaF() > 0.9;
    if (isA(item, "QQuickControl")) {
        const auto *background = item->property("background").value<QQuickItem *>();
        return background && background->isVisible() && opaque(background);
    }
    return false;
}

// Whether `item` is drawn before `other`, both children of one item.
bool drawnBefore(const QQuickItem *item, const QQuickItem *other)
{
    if (item->z() != other->z())
        return item->z() < other->z();
    const QList<QQuickItem *> siblings = item->parentItem()->childItems();
    return siblings.indexOf(const_cast<QQuickItem *>(item)) < siblings.indexOf(const_cast<QQuickItem *>(other));
}

// Of two items apart, the one drawn last over the other.
const QQuickItem *drawnOver(const QQuickItem *first, const QQuickItem *second)
{
    const QQuickItem *branch = first;
    for (const QQuickItem *up = first->parentItem(); up; branch = up, up = up->parentItem()) {
        if (!isInside(second, up))
            continue;
        const QQuickItem *other = second;
        while (other->parentItem() != up)
            other = other->parentItem();
        return drawnBefore(branch, other) ? second : first;
    }
    return first;
}

// `upper` lies on a filled panel of its own that hides `lower` where the two
// meet: a screen or overlay over another's picture, a badge. The panel is on
// its way up below where the two branches meet, or ground drawn there before
// its branch.
bool onItsOwnPanel(const QQuickItem *upper, const QQuickItem *lower, const QRectF &overlap)
{
    const QQuickItem *branch = upper;
    for (const QQuickItem *up = upper->parentItem(); up && !isInside(lower, up); branch = up, up = up->parentItem()) {
        if (opaque(up) && contains(sceneRect(up), overlap))
            return true;
        for (const QQuickItem *sibling : up->childItems()) {
            if (sibling != branch && sibling->isVisible() && drawnBefore(sibling, branch) && opaque(sibling)
                && contains(sceneRect(sibling), overlap))
                return true;
        }
    }
    return false;
}

} // namespace

class TestReach : public InterfaceWalk
{
    Q_OBJECT

public:
    TestReach()
        : InterfaceWalk(QStringLiteral("reach"))
    {
    }

private slots:
    void initTestCase() { prepareFolders(); }
    void init();
    void cleanup() { stop(); }
    void everyControlWithinReach_data();
    void everyControlWithinReach();

private:
    void look(const QString &where, bool shoot) override;
    // The dock's picture popup opened by a click on the idle picture, and
    // its crop editor by a click on the preview.
    void walkDockPicture(const QString &where);
    // The colour picker of the dock's menu colour, by "Change".
    void walkDockColour(const QString &where);
    // The picture popup of a numpad key, by a click on its picture, and its
    // crop editor over a picture of the user's own.
    void walkNumpadPicture(const QString &where);
    // Clicks the item once it is brought into sight, as the user scrolls
    // each area around it.
    bool clickInSight(QQuickItem *item);
    void report();

    QString m_size;
    QList<Miss> m_misses;
};

void TestReach::init()
{
    freshStart();
    m_misses.clear();
}

void TestReach::look(const QString &where, bool shoot)
{
    QVERIFY2(settle(), qPrintable(QStringLiteral("%1 never comes to rest").arg(where)));
    if (shoot)
        shot(m_size + QLatin1Char(' ') + where);
    QQuickWindow *shownWindow = window();
    const QRectF bounds(QPointF(0, 0), shownWindow->size());
    QList<Miss> misses;
    QList<Picture> pictures;
    QList<const QQuickItem *> texts;
    collect(shownWindow->contentItem(), bounds, misses, pictures, texts);
    for (const QQuickItem *text : std::as_const(texts)) {
        const QRectF ink = seenPart(text, text->mapRectToScene(text->boundingRect()));
        if (ink.width() < 1 || ink.height() < 1)
            continue;
        for (const Picture &picture : std::as_const(pictures)) {
            const QRectF over = ink & picture.painted;
            if (layerOf(text) != layerOf(picture.item) || isInside(text, picture.item) || over.width() <= 1
                || over.height() <= 1)
                continue;
            const QQuickItem *upper = drawnOver(text, picture.item);
            if (!onItsOwnPanel(upper, upper == text ? picture.item : text, over)) {
                misses.append({text->property("text").toString(),
                               QStringLiteral("over the picture %1").arg(nameOf(picture.item)), nameOf(text)});
                break;
            }
        }
    }
    // What is out of reach is kept to be seen.
    if (!shoot && !misses.isEmpty())
        shot(m_size + QLatin1Char(' ') + where);
    for (Miss &miss : misses) {
        miss.where = m_size + QStringLiteral(", ") + where + QStringLiteral(": ") + miss.where;
        m_misses.append(miss);
    }
}

bool TestReach::clickInSight(QQuickItem *item)
{
    if (!item || !shown(item))
        return false;
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!isA(up, "QQuickFlickable") || !scrolls(up, Qt::Vertical))
            continue;
        const QRectF view = sceneRect(up);
        const QRectF rect = sceneRect(item);
        qreal contentY = up->property("contentY").toReal();
        if (rect.bottom() > view.bottom())
            contentY += rect.bottom() - view.bottom();
        if (rect.top() < view.top())
            contentY -= view.top() - rect.top();
        up->setProperty("contentY", contentY);
    }
    if (!settle())
        return false;
    const QPointF centre = sceneRect(item).center();
    if (!QRectF(QPointF(0, 0), window()->size()).contains(centre))
        return false;
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    return true;
}

void TestReach::walkDockPicture(const QString &where)
{
    QQuickItem *selector = findItem(window()->contentItem(), QStringLiteral("imageSelectorButton"));
    QVERIFY2(clickInSight(selector), qPrintable(where));
    QObject *popup = nullptr;
    QTRY_VERIFY((popup = window()->findChild<QObject *>(QStringLiteral("mediaDockAssetsPopup")))
                && popup->property("opened").toBool());
    const QString view = where + QStringLiteral(", picture popup");
    look(view, true);
    QQuickItem *preview = findItem(window()->contentItem(), QStringLiteral("previewButton"));
    QTRY_VERIFY(preview && preview->isEnabled());
    QVERIFY2(clickInSight(preview), qPrintable(view));
    QTRY_VERIFY(findItem(window()->contentItem(), QStringLiteral("cropEditor")));
    look(view + QStringLiteral(", crop editor"), true);
    QMetaObject::invokeMethod(popup, "close");
    QTRY_VERIFY(!window()->findChild<QObject *>(QStringLiteral("mediaDockAssetsPopup")));
}

void TestReach::walkDockColour(const QString &where)
{
    QVERIFY2(clickInSight(findItem(window()->contentItem(), QStringLiteral("changeColorButton"))), qPrintable(where));
    QObject *picker = nullptr;
    QTRY_VERIFY((picker = window()->findChild<QObject *>(QStringLiteral("menuColorPicker")))
                && picker->property("opened").toBool());
    look(where + QStringLiteral(", colour picker"), true);
    QMetaObject::invokeMethod(picker, "close");
    QTRY_VERIFY(!window()->findChild<QObject *>(QStringLiteral("menuColorPicker")));
}

void TestReach::walkNumpadPicture(const QString &where)
{
    // A numpad picture key chosen on the keyboard's picture.
    QQuickItem *root = window()->contentItem();
    QQuickItem *selector = nullptr;
    const QAbstractItemModel *keys = modelAt(QStringLiteral("coreModel.keyLayoutModel"));
    QVERIFY(keys);
    for (int row = 0; row < keys->rowCount() && !selector; ++row) {
        evaluate(QStringLiteral("coreModel.keyBindingModel.bindingModel.selectedKey = %1")
                     .arg(roleValue(keys, row, "keyId").toInt()));
        QVERIFY(settle());
        selector = findItem(root, QStringLiteral("numpadImageSelector"));
        if (selector && !shown(selector))
            selector = nullptr;
    }
    QVERIFY2(selector, qPrintable(where + QStringLiteral(": no numpad picture key")));
    look(where + QStringLiteral(", numpad key"), true);
    QVERIFY2(clickInSight(selector), qPrintable(where));
    QObject *popup = nullptr;
    QTRY_VERIFY((popup = window()->findChild<QObject *>(QStringLiteral("numpadAssetsPopup")))
                && popup->property("opened").toBool());
    const QString view = where + QStringLiteral(", numpad picture popup");
    look(view, true);
    // The Custom pictures, one of the user's own imported and chosen.
    auto *numpad = selector->property("model").value<QObject *>();
    QVERIFY(numpad);
    auto *types = numpad->property("imageTypesModel").value<QAbstractItemModel *>();
    QVERIFY(types);
    int custom = -1;
    for (int row = 0; row < types->rowCount(); ++row) {
        if (roleValue(types, row, "nameRole").toString() == QLatin1String("Custom"))
            custom = row;
    }
    QVERIFY(custom >= 0);
    QVERIFY2(clickInSight(findItem(root, QStringLiteral("typeTab%1").arg(custom))), qPrintable(view));
    QObject *edit = nullptr;
    QTRY_VERIFY((edit = numpad->property("imageEditModel").value<QObject *>()) && edit->property("isCustom").toBool());
    auto *assets = edit->property("assetsModel").value<QAbstractItemModel *>();
    QVERIFY(assets);
    const QString picture = m_folders.filePath(QStringLiteral("wide.png"));
    QImage wide(600, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    QVERIFY(wide.save(picture));
    const int before = assets->rowCount();
    QMetaObject::invokeMethod(assets, "addAsset", Q_ARG(QUrl, QUrl::fromLocalFile(picture)));
    QTRY_VERIFY_WITH_TIMEOUT(assets->rowCount() > before, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(edit->property("isReady").toBool(), 10000);
    look(view + QStringLiteral(", custom"), false);
    QVERIFY2(clickInSight(findItem(root, QStringLiteral("preview"))), qPrintable(view));
    QTRY_VERIFY(findItem(root, QStringLiteral("cropEditor")));
    look(view + QStringLiteral(", crop editor"), true);
    QMetaObject::invokeMethod(popup, "close");
    QTRY_VERIFY(!window()->findChild<QObject *>(QStringLiteral("numpadAssetsPopup")));
}

void TestReach::report()
{
    reportFindings(m_misses, "Out of reach:", "%1 out of reach");
}

void TestReach::everyControlWithinReach_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QSize>("size");
    // The device by the start of its name and the sub-screen, or none for
    // one of the application's screens.
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("subscreen");
    QTest::addColumn<QString>("screen");
    const QList<std::tuple<const char *, QString, int, QString>> screens = {
        {"home", {}, 0, QStringLiteral("home")},
        {"tutorials", {}, 0, QStringLiteral("tutorials")},
        {"profiles", {}, 0, QStringLiteral("profiles")},
        {"notifications", {}, 0, QStringLiteral("notifications")},
        {"settings", {}, 0, QStringLiteral("settings")},
        {"kestrel-lighting", QStringLiteral("Kestrel"), illuminationSubscreen, {}},
        {"kestrel-keybinding", QStringLiteral("Kestrel"), keyBindingsSubscreen, {}},
        {"kestrel-macros", QStringLiteral("Kestrel"), keyBindingsSubscreen, QStringLiteral("macros")},
        {"kestrel-mediadock", QStringLiteral("Kestrel"), mediaDockSubscreen, {}},
        {"kestrel-productsettings", QStringLiteral("Kestrel"), productSettingsSubscreen, {}},
        {"merlin-lighting", QStringLiteral("Merlin"), illuminationSubscreen, {}},
        {"merlin-keybinding", QStringLiteral("Merlin"), keyBindingsSubscreen, {}},
        {"merlin-productsettings", QStringLiteral("Merlin"), productSettingsSubscreen, {}},
        {"falconarc-lighting", QStringLiteral("Falcon Arc"), illuminationSubscreen, {}},
        {"falconarc-keybinding", QStringLiteral("Falcon Arc"), keyBindingsSubscreen, {}},
        {"falconarc-macros", QStringLiteral("Falcon Arc"), keyBindingsSubscreen, QStringLiteral("macros")},
        {"falconarc-dpi", QStringLiteral("Falcon Arc"), dpiSubscreen, {}},
        {"falconarc-productsettings", QStringLiteral("Falcon Arc"), productSettingsSubscreen, {}},
        {"falconeven-lighting", QStringLiteral("Falcon Even"), illuminationSubscreen, {}},
        {"falconeven-dpi", QStringLiteral("Falcon Even"), dpiSubscreen, {}},
        {"falconeven-productsettings", QStringLiteral("Falcon Even"), productSettingsSubscreen, {}},
    };
    for (const auto &[size, stored, extent] :
         {std::tuple{"small", smallScreen, QSize(1024, 600)}, {"scaled", scaledScreen, QSize(1280, 720)}}) {
        for (const auto &[name, device, subscreen, screen] : screens)
            QTest::addRow("%s-%s", size, name) << stored << extent << device << subscreen << screen;
    }
}

void TestReach::everyControlWithinReach()
{
    QFETCH(QPoint, stored);
    QFETCH(QSize, size);
    QFETCH(QString, device);
    QFETCH(int, subscreen);
    QFETCH(QString, screen);
    // A macro of recorded keys, each with its delay.
    if (screen == QLatin1String("macros")) {
        const QString id = QStringLiteral("{5b2e9c47-1d3a-4e8f-b6c0-7a9d8e1f2c34}");
        const QDir profiles(m_folders.filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
        QVERIFY(profiles.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::copy(QStringLiteral(TAVRIN_APP_PROFILES "/macro-switches.tvprofile"),
                            profiles.filePath(id.mid(1, id.size() - 2) + QStringLiteral(".tvprofile"))));
        QVERIFY(QFile::setPermissions(profiles.filePath(id.mid(1, id.size() - 2) + QStringLiteral(".tvprofile")),
                                      QFile::ReadOwner | QFile::WriteOwner));
        CommonUtils::writeSetting(QStringLiteral("Profiles/order"), QStringList{id});
        CommonUtils::writeSetting(QStringLiteral("Profiles/lastActiveId"), id);
    }
    CommonUtils::writeSetting(QStringLiteral("MainWindow/x"), stored.x());
    CommonUtils::writeSetting(QStringLiteral("MainWindow/y"), stored.y());
    start(QStringLiteral("en"), {QStringLiteral("kestrel"), QStringLiteral("merlin"), QStringLiteral("falcon-arc"),
                                 QStringLiteral("falcon-even")});
    window()->showMaximized();
    QTRY_COMPARE_WITH_TIMEOUT(window()->size(), size, 5000);
    m_size = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    if (device.isEmpty()) {
        if (screen == QLatin1String("home")) {
            look(screen, true);
            walkPopups(screen);
            // Each tile's sub-screens slide in under the pointer.
            QList<QQuickItem *> tiles;
            const std::function<void(QQuickItem *)> find = [&](QQuickItem *item) {
                if (isA(item, "DeviceDelegate") && shown(item))
                    tiles.append(item);
                for (QQuickItem *child : item->childItems())
                    find(child);
            };
            find(window()->contentItem());
            QVERIFY(!tiles.isEmpty());
            for (QQuickItem *tile : std::as_const(tiles)) {
                QTest::mouseMove(window(), sceneRect(tile).center().toPoint());
                look(QStringLiteral("home, %1 hovered").arg(tile->property("deviceName").toString()), true);
            }
        } else if (screen == QLatin1String("tutorials")) {
            evaluate(QStringLiteral("coreModel.tutorialModel.review()"));
            for (int step = 1; evaluate(QStringLiteral("coreModel.tutorialModel.tutorialAvailable")).toBool(); ++step) {
                QVERIFY(step < 100);
                look(QStringLiteral("tutorial step %1").arg(step), true);
                evaluate(evaluate(QStringLiteral("coreModel.tutorialModel.nextAvailable")).toBool()
                                 ? QStringLiteral("coreModel.tutorialModel.next()")
                                 : QStringLiteral("coreModel.tutorialModel.finish()"));
            }
        } else {
            const int overlay = QStringList{{}, QStringLiteral("profiles"), QStringLiteral("notifications"),
                                            QStringLiteral("settings")}
                                        .indexOf(screen);
            evaluate(QStringLiteral("coreModel.appStateModel.openScreenOverlay(%1)").arg(overlay));
            look(screen, true);
            walkPopups(screen);
        }
        report();
        return;
    }
    const int row = deviceRow(device);
    QVERIFY2(row >= 0, qPrintable(device));
    openSubscreen(row, subscreen);
    const QString where = device + QStringLiteral(" sub-screen %1").arg(subscreen);
    if (subscreen == keyBindingsSubscreen) {
        if (screen == QLatin1String("macros")) {
            walkKeyBindings(where, {2});
        } else {
            walkKeyBindings(where, {0, 1});
            if (device == QLatin1String("Kestrel"))
                walkNumpadPicture(where);
        }
        report();
        return;
    }
    look(where, true);
    walkPopups(where);
    walkSubscreen(where, subscreen);
    if (subscreen == mediaDockSubscreen) {
        walkDockColour(where);
        if (!QTest::currentTestFailed())
            walkDockPicture(where);
    }
    report();
}

QTEST_MAIN(TestReach)
#include "tst_reach.moc"
