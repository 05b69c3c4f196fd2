// Every control within the user's reach in a small or scaled window: on a
// 1024 x 600 screen and on a full HD one at 150 % (1280 x 720 of the
// program's pixels), the widest overlay (the profiles) on an 800 x 600 one, the window maximised as the program allows it, every
// screen, sub-screen, mode, overlay, tutorial step and popup is opened, the
// pictures' popups and their crop editors by clicks, and every control shown
// must lie within the window and within all that cuts it (a clipping panel,
// its popup), or inside an area that scrolls it in; and no text may lie over
// what a picture draws. A row for each screen, so that each tells its own.

#include "InterfaceWalk.h"
#include "common/SettingsFiles.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>
#include <optional>

using namespace UiWalk;

namespace {

// The screens of reach-screens.json, by a place on each.
const QPoint smallScreen(1925, 0);
const QPoint scaledScreen(100, 100);
const QPoint tinyScreen(2949, 0);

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

// The image's pixels read again from its source at `size`, or none where
// they cannot be had (an asynchronous provider, a source unread).
QImage readPixels(const QQuickItem *image, const QSize &size)
{
    QUrl url = image->property("source").toUrl();
    if (const QQmlContext *context = qmlContext(image))
        url = context->resolvedUrl(url);
    QImage pixels;
    if (url.scheme() == QLatin1String("image")) {
        QQmlEngine *engine = qmlEngine(image);
        auto *provider = engine ? dynamic_cast<QQuickImageProvider *>(engine->imageProvider(url.host())) : nullptr;
        if (!provider)
            return {};
        const QString id = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        QSize given;
        if (provider->imageType() == QQmlImageProviderBase::Image)
            pixels = provider->requestImage(id, &given, size);
        else if (provider->imageType() == QQmlImageProviderBase::Pixmap)
            pixels = provider->requestPixmap(id, &given, size).toImage();
    } else {
        const QString path = url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path()
                             : url.isLocalFile()                 ? url.toLocalFile()
                                                                 : QString();
        if (path.isEmpty())
            return {};
        QImageReader reader(path);
        reader.setAutoTransform(image->property("autoTransform").toBool());
        reader.setScaledSize(size);
        pixels = reader.read();
    }
    if (pixels.isNull())
        return {};
    if (pixels.size() != size)
        pixels = pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixels.convertToFormat(QImage::Format_ARGB32);
}

// An image as the user sees it: its painted rect laid in its item by its
// fill and alignment, mapped through its scale into the scene and cut by
// its item and the panels that clip it, and the pixels drawn there. Where
// its pixels cannot be had (a tiled fill, a part of its source) the whole
// painted rect counts as drawn.
class Picture
{
public:
    explicit Picture(const QQuickItem *image)
        : m_item(image)
    {
        const QSizeF painted(image->property("paintedWidth").toReal(), image->property("paintedHeight").toReal());
        const QRectF frame(0, 0, image->width(), image->height());
        const int fill = image->property("fillMode").toInt();
        m_tiled = fill >= tile && fill <= tileHorizontally;
        const auto offset = [](int alignment, Qt::Alignment low, Qt::Alignment high, qreal room) {
            return alignment & low ? 0 : alignment & high ? room : room / 2;
        };
        m_painted = m_tiled ? frame
                            : QRectF(QPointF(offset(image->property("horizontalAlignment").toInt(), Qt::AlignLeft,
                                                    Qt::AlignRight, frame.width() - painted.width()),
                                             offset(image->property("verticalAlignment").toInt(), Qt::AlignTop,
                                                    Qt::AlignBottom, frame.height() - painted.height())),
                                     painted);
        // A crop or a pad beyond the item is cut to it.
        m_seen = seenPart(image, image->mapRectToScene(m_painted & frame));
    }

    const QQuickItem *item() const { return m_item; }
    QRectF seen() const { return m_seen; }

    // Whether a pixel it draws has its centre within `rect`, in the scene.
    bool drawsWithin(const QRectF &rect) const
    {
        const QRectF part = rect & m_seen;
        if (part.isEmpty())
            return false;
        const QImage &pixels = this->pixels();
        if (pixels.isNull())
            return true;
        const QRectF within = m_item->mapRectFromScene(part).translated(-m_painted.topLeft());
        const qreal across = pixels.width() / m_painted.width();
        const qreal down = pixels.height() / m_painted.height();
        const int left = std::max(0, int(std::ceil(within.left() * across - 0.5)));
        const int right = std::min(pixels.width() - 1, int(std::floor(within.right() * across - 0.5)));
        const int top = std::max(0, int(std::ceil(within.top() * down - 0.5)));
        const int bottom = std::min(pixels.height() - 1, int(std::floor(within.bottom() * down - 0.5)));
        const bool mirrored = m_item->property("mirror").toBool();
        for (int y = top; y <= bottom; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            for (int x = left; x <= right; ++x) {
                if (qAlpha(line[mirrored ? pixels.width() - 1 - x : x]) > 0)
                    return true;
            }
        }
        return false;
    }

private:
    static constexpr int tile = 3;
    static constexpr int tileHorizontally = 5;

    // Read once, at the size it is drawn at on the screen.
    const QImage &pixels() const
    {
        if (!m_pixels) {
            const QRectF shown = m_item->mapRectToScene(m_painted);
            const qreal ratio = m_item->window() ? m_item->window()->devicePixelRatio() : 1.0;
            const QSize size(std::clamp(int(std::lround(shown.width() * ratio)), 1, 4096),
                             std::clamp(int(std::lround(shown.height() * ratio)), 1, 4096));
            const bool whole = !m_tiled && m_item->property("sourceClipRect").toRectF().isEmpty();
            m_pixels = whole ? readPixels(m_item, size) : QImage();
        }
        return *m_pixels;
    }

    const QQuickItem *m_item;
    QRectF m_painted;
    QRectF m_seen;
    bool m_tiled = false;
    mutable std::optional<QImage> m_pixels;
};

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
        Picture picture(item);
        if (picture.seen().width() >= leastPicture && picture.seen().height() >= leastPicture)
            pictures.append(std::move(picture));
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

// Each text over what a picture draws, or under it, with no filled panel of
// its own between the two.
QList<Miss> textsOverPictures(const QList<const QQuickItem *> &texts, const QList<Picture> &pictures)
{
    QList<Miss> misses;
    for (const QQuickItem *text : texts) {
        const QRectF ink = seenPart(text, text->mapRectToScene(text->boundingRect()));
        if (ink.width() < 1 || ink.height() < 1)
            continue;
        for (const Picture &picture : pictures) {
            const QRectF over = ink & picture.seen();
            if (layerOf(text) != layerOf(picture.item()) || isInside(text, picture.item()) || over.width() <= 1
                || over.height() <= 1 || !picture.drawsWithin(over))
                continue;
            const QQuickItem *upper = drawnOver(text, picture.item());
            if (!onItsOwnPanel(upper, upper == text ? picture.item() : text, over)) {
                misses.append({text->property("text").toString(),
                               QStringLiteral("over the picture %1").arg(nameOf(picture.item())), nameOf(text)});
                break;
            }
        }
    }
    return misses;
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
    void textOverAPictureJudgedByItsPixels_data();
    void textOverAPictureJudgedByItsPixels();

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
    misses.append(textsOverPictures(texts, pictures));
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
    QTest::newRow("tiny-profiles") << tinyScreen << QSize(800, 600) << QString() << 0 << QStringLiteral("profiles");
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

void TestReach::textOverAPictureJudgedByItsPixels_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("over");
    // The picture drawn over x 0 to 100 of its 200, the rest of it
    // transparent, laid at the left of a 300 wide frame cut at y 80.
    QTest::newRow("over what it draws") << 1.0 << QPointF(10, 20) << true;
    QTest::newRow("over its transparent half") << 1.0 << QPointF(120, 20) << false;
    QTest::newRow("beside it, in its frame") << 1.0 << QPointF(220, 20) << false;
    // Twice as large about the frame's centre: drawn over x 0 to 50.
    QTest::newRow("over what its zoom draws") << 2.0 << QPointF(10, 20) << true;
    QTest::newRow("where its zoom drew it away") << 2.0 << QPointF(60, 20) << false;
    QTest::newRow("below what its clip leaves") << 1.0 << QPointF(10, 84) << false;
}

// The rule on a picture of its own: a text counts as over a picture where
// the picture draws a pixel under it, as laid out, zoomed and clipped.
void TestReach::textOverAPictureJudgedByItsPixels()
{
    QFETCH(qreal, scale);
    QFETCH(QPointF, at);
    QFETCH(bool, over);
    QImage half(200, 100, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < 100; ++x)
            half.setPixel(x, y, qRgb(0x40, 0x80, 0xc0));
    }
    const QString file = m_folders.filePath(QStringLiteral("half.png"));
    QVERIFY(half.save(file));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral(R"(
        import QtQuick
        Window {
            width: 400; height: 200; visible: true
            Item {
                width: 400; height: 80; clip: true
                Image {
                    objectName: "picture"
                    width: 300; height: 100
                    fillMode: Image.PreserveAspectFit; horizontalAlignment: Image.AlignLeft
                    source: "%1"; scale: %2
                }
            }
            Text { x: %3; y: %4; width: 30; height: 16; text: "DPI" }
        })")
                          .arg(QUrl::fromLocalFile(file).toString())
                          .arg(scale)
                          .arg(at.x())
                          .arg(at.y())
                          .toUtf8(),
                      QUrl());
    const std::unique_ptr<QObject> made(component.create());
    auto *shownWindow = qobject_cast<QQuickWindow *>(made.get());
    QVERIFY2(shownWindow, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(shownWindow));
    const QQuickItem *picture = findItem(shownWindow->contentItem(), QStringLiteral("picture"));
    QVERIFY(picture);
    QTRY_COMPARE(picture->property("status").toInt(), 1);
    QList<Miss> misses;
    QList<Picture> pictures;
    QList<const QQuickItem *> texts;
    collect(shownWindow->contentItem(), QRectF(QPointF(0, 0), shownWindow->size()), misses, pictures, texts);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(textsOverPictures(texts, pictures).size(), over ? 1 : 0);
}

QTEST_MAIN(TestReach)
#include "tst_reach.moc"
