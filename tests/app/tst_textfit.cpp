// The whole user interface as the program builds it, with a keyboard (numpad
// and media dock attached), a second keyboard and a mouse, in German, English
// and French: every screen, sub-screen, mode, function view, overlay,
// tutorial step, popup and dialog is opened at the first start's window size,
// and every text shown must fit (none truncated or elided, none drawn beyond
// its panel or the window) and, in German and French, be no text the
// catalogue puts in other words. The same after the language is changed in a
// running program. And the device pictures keep clear of their area's edges
// at the first start's size, maximised, and on a 1366 x 768 screen; and each
// toast keeps its place, shows its close button and lives its time. The
// mouse's tool tips on its DPI and product settings keep within their panel
// on a small and a full HD screen. The screens seen are kept as pictures in
// the build's screenshots folder. A notification listed while the language
// changes is shown in the new one.

#include "RootFakes.h"
#include "common/HttpsTestServer.h"
#include "common/SettingsFiles.h"
#include "translations/CatalogueFile.h"

#include "app/CompositionRoot.h"
#include "devices/list/DevicesList.h"
#include "foundation/Settings.h"
#include "translations/Translator.h"

#include <QAbstractItemModel>
#include <QAnimationDriver>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFontMetricsF>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using App::CompositionRoot;

namespace {

// The sub-screens' numbers.
constexpr int keyBindingsSubscreen = 2;
constexpr int dpiSubscreen = 4;
constexpr int productSettingsSubscreen = 5;

// One text that does not fit, and where.
struct Cut
{
    QString text;
    QString reason;
    QString where;
};

// Of that class or QML type, or derived from it.
bool isA(const QObject *object, const char *className)
{
    if (!object)
        return false;
    const QLatin1String name(className);
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QLatin1String own(meta->className());
        if (own == name || (own.startsWith(name) && own.mid(name.size()).startsWith(QLatin1String("_QML"))))
            return true;
    }
    return false;
}

// Shown to the user: visible, and nothing on its way up fully transparent.
bool shown(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->opacity() <= 0.01)
            return false;
    }
    return true;
}

QString nameOf(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("_QML"), 0, 0);
    if (!object->objectName().isEmpty())
        name += QLatin1Char('"') + object->objectName() + QLatin1Char('"');
    return name;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool contains(const QRectF &outer, const QRectF &inner)
{
    // Glyphs may touch an edge by a fraction of a pixel.
    return outer.adjusted(-1, -1, 1, 1).contains(inner);
}

// What a tab's label keeps free on either side.
constexpr qreal tabInset = 4;

// Why an item a layout places does not fit it, or nothing: a row or column
// too narrow for what it holds pushes its last items out beyond its end,
// under whatever lies there (an info icon under the control beside it).
QString beyondItsLayout(const QQuickItem *item)
{
    const QQuickItem *layout = item->parentItem();
    if (!layout || item->width() <= 0 || item->height() <= 0
        || !(isA(layout, "QQuickRowLayout") || isA(layout, "QQuickColumnLayout") || isA(layout, "QQuickGridLayout")))
        return {};
    if (contains(QRectF(0, 0, layout->width(), layout->height()),
                 QRectF(item->x(), item->y(), item->width(), item->height())))
        return {};
    return QStringLiteral("laid out beyond its %1").arg(nameOf(layout));
}

// The choices of a combo box that its field would cut when chosen: the
// field shows one, and every other is checked only where it is chosen.
QStringList cutChoices(const QQuickItem *comboBox)
{
    const auto *field = comboBox->property("contentItem").value<QQuickItem *>();
    if (!field || !isA(field, "QQuickText"))
        return {};
    const qreal room = field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
    const QFontMetricsF metrics(field->property("font").value<QFont>());
    QStringList cut;
    const int count = comboBox->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QString choice;
        QMetaObject::invokeMethod(const_cast<QQuickItem *>(comboBox), "textAt", Q_RETURN_ARG(QString, choice),
                                  Q_ARG(int, i));
        if (metrics.horizontalAdvance(choice) > room + 0.5)
            cut.append(choice);
    }
    return cut;
}

// Why a text does not fit, or nothing. Its ink must lie within every panel
// around it: what clips it, a popup, a control, a filled rectangle, and the
// window. Content that scrolls (a list, a scroll area) shows through its
// viewport: what lies beyond it along the scrolling is scrolled away, not cut.
QString misfit(QQuickItem *text, const QRectF &window)
{
    if (text->property("truncated").toBool())
        return QStringLiteral("truncated");
    QRectF ink = text->mapRectToScene(text->boundingRect());
    bool across = false;
    bool down = false;
    const auto fits = [&](const QRectF &rect) {
        if (across) {
            ink.setLeft(std::max(ink.left(), rect.left()));
            ink.setRight(std::min(ink.right(), rect.right()));
        }
        if (down) {
            ink.setTop(std::max(ink.top(), rect.top()));
            ink.setBottom(std::min(ink.bottom(), rect.bottom()));
        }
        return contains(rect, ink);
    };
    for (QQuickItem *up = text->parentItem(); up; up = up->parentItem()) {
        if (up->width() <= 0 || up->height() <= 0)
            continue;
        // A tab's label keeps clear of the border it shares with the next.
        if (isA(up, "QQuickTabButton") && !sceneRect(up).adjusted(tabInset, 0, -tabInset, 0).contains(ink))
            return QStringLiteral("touches the edges of its tab");
        if (isA(up, "QQuickFlickable")) {
            across = across || up->property("contentWidth").toReal() > up->width() + 1;
            down = down || up->property("contentHeight").toReal() > up->height() + 1;
        }
        bool panel = up->clip() || isA(up, "QQuickPopupItem") || isA(up, "QQuickControl");
        if (!panel && isA(up, "QQuickRectangle"))
            panel = up->property("color").value<QColor>().alpha() > 0;
        const bool inside = !panel || fits(sceneRect(up));
        // Scrolled out of sight altogether.
        if (ink.isEmpty())
            return {};
        if (!inside)
            return QStringLiteral("beyond its panel %1").arg(nameOf(up));
    }
    if (!contains(window, ink))
        return QStringLiteral("beyond the window");
    return {};
}

// The texts that the catalogue of `language` puts in other words, and that
// mean nothing else there: shown as they are, they were left in English.
QSet<QString> englishTexts(const QString &language)
{
    if (language == QLatin1String("en"))
        return {};
    QString error;
    const QList<CatalogueFile::Message> messages = CatalogueFile::readCatalogue(
        QDir(QStringLiteral(TAVRIN_CATALOGUES_DIR)).filePath(QStringLiteral("Dunmore_%1.ts").arg(language)), &error);
    QSet<QString> english;
    QSet<QString> kept;
    for (const CatalogueFile::Message &message : messages) {
        if (message.translation.isEmpty() || message.type == QLatin1String("unfinished"))
            continue;
        kept.insert(message.translation);
        if (message.translation == message.source)
            kept.insert(message.source);
        else
            english.insert(message.source);
    }
    return english - kept;
}

// The texts `language` shows: the catalogue's translations, or its sources
// where it has none.
QSet<QString> shownTexts(const QString &language)
{
    QString error;
    const QList<CatalogueFile::Message> messages = CatalogueFile::readCatalogue(
        QDir(QStringLiteral(TAVRIN_CATALOGUES_DIR)).filePath(QStringLiteral("Dunmore_%1.ts").arg(language)), &error);
    QSet<QString> texts;
    for (const CatalogueFile::Message &message : messages) {
        const bool translated = !message.translation.isEmpty() && message.type != QLatin1String("unfinished");
        texts.insert(translated && language != QLatin1String("en") ? message.translation : message.source);
    }
    return texts;
}

void collectCuts(QQuickItem *item, const QRectF &window, const QSet<QString> &english, QList<Cut> &cuts,
                 const QString &leftIn = QStringLiteral("English"))
{
    if (!shown(item))
        return;
    if (isA(item, "QQuickText")) {
        const QString text = item->property("text").toString();
        if (!text.trimmed().isEmpty()) {
            QString reason = misfit(item, window);
            if (reason.isEmpty())
                reason = beyondItsLayout(item);
            if (reason.isEmpty() && english.contains(text))
                reason = QStringLiteral("left in ") + leftIn;
            if (!reason.isEmpty())
                cuts.append({text, reason, nameOf(item)});
        }
    } else if (isA(item, "InfoIcon")) {
        const QString reason = beyondItsLayout(item);
        if (!reason.isEmpty())
            cuts.append({item->property("tooltipText").toString(), QStringLiteral("its info icon ") + reason,
                         nameOf(item)});
    } else if (isA(item, "QQuickComboBox")) {
        for (const QString &choice : cutChoices(item))
            cuts.append({choice, QStringLiteral("cut when chosen"), nameOf(item)});
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectCuts(child, window, english, cuts, leftIn);
}

// The popups declared in the items shown below `item`.
QList<QObject *> popupsOfItems(QQuickItem *item)
{
    QList<QObject *> popups;
    if (!shown(item))
        return popups;
    for (QObject *child : item->children()) {
        if (isA(child, "QQuickPopup"))
            popups.append(child);
    }
    for (QQuickItem *child : item->childItems())
        popups += popupsOfItems(child);
    return popups;
}

// The sources of the pictures shown below `item`.
QStringList pictureSources(QQuickItem *item)
{
    QStringList sources;
    if (!shown(item))
        return sources;
    if (isA(item, "QQuickImage"))
        sources.append(item->property("source").toUrl().toString());
    for (QQuickItem *child : item->childItems())
        sources += pictureSources(child);
    return sources;
}

// Where every text shown is drawn, how opaque and in which colour: while
// anything moves, fades or changes colour, this changes from frame to frame.
QString layoutOf(QQuickItem *item, qreal opacity = 1.0)
{
    if (!item->isVisible())
        return {};
    opacity *= item->opacity();
    QString layout;
    if (isA(item, "QQuickText")) {
        const QRectF ink = item->mapRectToScene(item->boundingRect());
        layout = QStringLiteral("%1 %2,%3 %4x%5 %6 %7\n")
                     .arg(item->property("text").toString())
                     .arg(ink.x())
                     .arg(ink.y())
                     .arg(ink.width())
                     .arg(ink.height())
                     .arg(opacity)
                     .arg(item->property("color").value<QColor>().name(QColor::HexArgb));
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        layout += layoutOf(child, opacity);
    return layout;
}

// A model's value of the role named `role` at `row`.
QVariant roleValue(const QAbstractItemModel *model, int row, const QByteArray &role)
{
    const int key = model->roleNames().key(role, -1);
    return key < 0 ? QVariant() : model->data(model->index(row, 0), key);
}

QRectF unitedRects(QQuickItem *item, const std::function<bool(QQuickItem *)> &isPart)
{
    QRectF united;
    if (!shown(item))
        return united;
    if (isPart(item) && item->width() > 0 && item->height() > 0)
        united = united.united(sceneRect(item));
    for (QQuickItem *child : item->childItems())
        united = united.united(unitedRects(child, isPart));
    return united;
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The clock of every animation, Qt Quick's included. It keeps the real
// time, and step() moves it a frame's worth ahead: a screen being checked
// comes to rest without its animations being waited for in real time.
class SteppedAnimationClock : public QAnimationDriver
{
public:
    SteppedAnimationClock()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        connect(&m_ticks, &QTimer::timeout, this, [this] { advance(); });
    }
    qint64 elapsed() const override { return isRunning() ? m_clock.elapsed() + m_ahead : 0; }
    void step()
    {
        if (!isRunning())
            return;
        m_ahead += frameMs;
        advance();
    }

protected:
    void start() override
    {
        m_clock.start();
        m_ahead = 0;
        QAnimationDriver::start();
        m_ticks.start(frameMs);
    }
    void stop() override
    {
        m_ticks.stop();
        QAnimationDriver::stop();
    }

private:
    static constexpr int frameMs = 16;
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_ahead = 0;
};

// What the device screens keep free around a device picture.
constexpr qreal pictureMargin = 24;

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyTextFits_data();
    void everyTextFits();
    void everyTextFollowsALanguageChange_data();
    void everyTextFollowsALanguageChange();
    void devicePictureFitsItsArea_data();
    void devicePictureFitsItsArea();
    void toastsLiveTheirPolicysTime_data();
    void toastsLiveTheirPolicysTime();
    void openScreenFollowsALanguageChange_data();
    void openScreenFollowsALanguageChange();
    void listedNotificationFollowsALanguageChange_data();
    void listedNotificationFollowsALanguageChange();
    void helpTextsStayInTheirPanel_data();
    void helpTextsStayInTheirPanel();

private:
    struct Run
    {
        explicit Run(const QStringList &emulated)
            : root(fakes.environment(emulated))
        {
        }
        ~Run() { root.onAboutToQuit(); }
        AppTest::RootFakes fakes;
        CompositionRoot root;
    };

    // Starts the program's services and window in `language` with the
    // keyboards and the mouse, once they are initialised and shown.
    void start(const QString &language);
    QQuickWindow *window() const
    {
        const QList<QObject *> objects = m_run->root.engine().rootObjects();
        return objects.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(objects.constFirst());
    }
    // Evaluates JavaScript in the window's scope, where "coreModel" is.
    QVariant evaluate(const QString &script)
    {
        QQmlExpression expression(m_run->root.engine().rootContext(), window(), script);
        const QVariant result = expression.evaluate();
        if (expression.hasError())
            qWarning().noquote() << "Script failed:" << script << expression.error().toString();
        return result;
    }
    QAbstractItemModel *modelAt(const QString &script)
    {
        return qobject_cast<QAbstractItemModel *>(evaluate(script).value<QObject *>());
    }
    void setLanguage(const QString &language)
    {
        m_language = language;
        m_english = englishTexts(language);
        m_leftIn = QStringLiteral("English");
    }
    // The window comes to rest: laid out, drawn, and drawn again the same.
    bool settle();
    // Every text shown now, once the window is at rest; with `shoot` the
    // window is kept as a picture as well.
    void check(const QString &where, bool shoot = false);
    // The window as it is now, in the build's screenshots folder.
    void shot(const QString &name);
    // The popups of the window not checked yet in this language, each
    // opened, checked and closed again; with `tipsInPanel` a tool tip of the
    // side panel must also keep within the panel across.
    void checkPopups(const QString &where, bool tipsInPanel = false);
    // The part of the interface a walk opens: the home screen with the
    // first device's screens, the tutorials and the overlays; the other
    // devices' screens; or all of it.
    enum class Part { Home, OtherDevices, All };
    void walkEverything(Part part = Part::All);
    // Opens each sub-screen the device of `row` offers, and calls `opened`
    // with where it is and which.
    void openEachSubscreen(int row, const std::function<void(const QString &, int)> &opened);
    void walkDevice(int row);
    // A tool tip of an item of the side panel lies within the panel across,
    // clear of the picture beside it.
    void checkTipInPanel(QObject *tip, const QString &where);
    void walkIllumination(const QString &where);
    void walkKeyBindings(const QString &where);
    void walkMediaDock(const QString &where);
    // Each text once, where it was first met; fails on any.
    void report();

    QTemporaryDir m_folders;
    std::unique_ptr<Run> m_run;
    std::unique_ptr<SteppedAnimationClock> m_clock;
    QString m_language;
    QSet<QString> m_english;
    // The language whose texts m_english holds.
    QString m_leftIn = QStringLiteral("English");
    QList<Cut> m_cuts;
    QSet<QString> m_popupsSeen;
};

void TestTextFit::initTestCase()
{
    QVERIFY(m_folders.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_folders.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folders.filePath(QStringLiteral("config"))));
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // A frame asked for is drawn at once: the checks wait for each frame.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

// Each test starts as a new user's first start, the tutorials completed.
void TestTextFit::init()
{
    // The run before may still be writing its settings, off this thread.
    SettingsTest::waitForWrites();
    QVERIFY(QDir(m_folders.filePath(QStringLiteral("data"))).removeRecursively());
    CommonUtils::writeSetting(QStringLiteral("FwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:9/"));
    CommonUtils::writeSetting(QStringLiteral("SwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:9/"));
    CommonUtils::writeSetting(QStringLiteral("Tutorial/completedTutorials"),
                              QStringLiteral("{ \"value0\": [ \"Application\", \"Kestrel\", \"Merlin\", \"FalconArc\" ] }"));
    m_cuts.clear();
    m_popupsSeen.clear();
}

void TestTextFit::cleanup()
{
    m_run.reset();
    m_clock.reset();
}

void TestTextFit::start(const QString &language)
{
    setLanguage(language);
    CommonUtils::writeSetting(QStringLiteral("language"), language);
    m_run = std::make_unique<Run>(QStringList{QStringLiteral("kestrel"), QStringLiteral("merlin"),
                                              QStringLiteral("falcon-arc")});
    QTRY_COMPARE_WITH_TIMEOUT(m_run->root.devicesList().devices(DevicesList::Initialized).size(), 3, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(window() && window()->isExposed(), 20000);
    m_clock = std::make_unique<SteppedAnimationClock>();
    m_clock->install();
}

bool TestTextFit::settle()
{
    QQuickWindow *shownWindow = window();
    if (!shownWindow)
        return false;
    // Compared frame by frame, the animations' clock a frame's worth ahead
    // before each: an animation moves on with each frame. Each step follows
    // its event; the deadline only bounds a screen that never rests.
    QEventLoop loop;
    int frames = 0;
    const QMetaObject::Connection counting = connect(shownWindow, &QQuickWindow::frameSwapped, &loop, [&] {
        ++frames;
        loop.quit();
    });
    const auto disconnecting = qScopeGuard([&] { disconnect(counting); });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(10000);
    QString previous;
    int same = 0;
    while (deadline.isActive()) {
        m_clock->step();
        const int frame = frames;
        shownWindow->update();
        while (frames == frame && deadline.isActive())
            loop.exec();
        const QString now = layoutOf(shownWindow->contentItem());
        same = now == previous ? same + 1 : 0;
        previous = now;
        if (same >= 3)
            return true;
    }
    return false;
}

void TestTextFit::shot(const QString &name)
{
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(window()->grabWindow().save(shots.filePath(QStringLiteral("textfit-%1.png").arg(file.toLower()))));
}

void TestTextFit::check(const QString &where, bool shoot)
{
    QVERIFY2(settle(), qPrintable(QStringLiteral("%1 never comes to rest").arg(where)));
    if (shoot)
        shot(m_language + QLatin1Char(' ') + where);
    QQuickWindow *shownWindow = window();
    QList<Cut> cuts;
    collectCuts(shownWindow->contentItem(), QRectF(QPointF(0, 0), shownWindow->size()), m_english, cuts, m_leftIn);
    for (Cut &cut : cuts) {
        cut.where = m_language + QStringLiteral(", ") + where + QStringLiteral(": ") + cut.where;
        m_cuts.append(cut);
    }
}

void TestTextFit::checkPopups(const QString &where, bool tipsInPanel)
{
    QQuickWindow *shownWindow = window();
    // Checking one may remake others: each is looked at only while it lives.
    QList<QPointer<QObject>> popups;
    for (QObject *object : shownWindow->findChildren<QObject *>()) {
        if (isA(object, "QQuickPopup"))
            popups.append(object);
    }
    // A repeater's delegates are no children of the window: their tips are
    // found through the items shown.
    if (tipsInPanel) {
        for (QObject *object : popupsOfItems(shownWindow->contentItem())) {
            if (!popups.contains(object))
                popups.append(object);
        }
    }
    for (const QPointer<QObject> &popup : std::as_const(popups)) {
        if (!popup || popup->property("opened").toBool())
            continue;
        // Only what the user can open from here: a popup of a shown item.
        const auto *parentItem = popup->property("parent").value<QQuickItem *>();
        if (!parentItem || parentItem->window() != shownWindow || !shown(parentItem))
            continue;
        QString path;
        for (const QObject *up = popup.data(); up && up != shownWindow->contentItem(); up = up->parent())
            path.prepend(nameOf(up) + QLatin1Char('/'));
        // A tool tip is its text, wherever it is.
        const QString key = isA(popup, "QQuickToolTip") ? popup->property("text").toString() : path;
        if (m_popupsSeen.contains(key))
            continue;
        m_popupsSeen.insert(key);
        // Opened and closed at once: the transitions only move and fade it.
        const QVariant enter = popup->property("enter");
        const QVariant exit = popup->property("exit");
        const QVariant delay = popup->property("delay");
        popup->setProperty("enter", QVariant::fromValue<QObject *>(nullptr));
        popup->setProperty("exit", QVariant::fromValue<QObject *>(nullptr));
        if (delay.isValid())
            popup->setProperty("delay", 0);
        const auto restore = qScopeGuard([&] {
            if (!popup)
                return;
            popup->setProperty("enter", enter);
            popup->setProperty("exit", exit);
            if (delay.isValid())
                popup->setProperty("delay", delay);
        });
        QMetaObject::invokeMethod(popup.data(), "open");
        if (!QTest::qWaitFor([&] { return !popup || popup->property("opened").toBool(); }, 5000) || !popup)
            continue;
        check(where + QStringLiteral(", popup ") + path);
        if (tipsInPanel && popup && isA(popup, "QQuickToolTip"))
            checkTipInPanel(popup, where);
        if (popup)
            QMetaObject::invokeMethod(popup.data(), "close");
        QVERIFY(QTest::qWaitFor([&] { return !popup || !popup->property("visible").toBool(); }, 5000));
    }
}

void TestTextFit::checkTipInPanel(QObject *tip, const QString &where)
{
    QQuickItem *panel = findItem(window()->contentItem(), QStringLiteral("leftPanelLoader"));
    const auto *box = tip->property("background").value<QQuickItem *>();
    const auto *parent = tip->property("parent").value<QQuickItem *>();
    // A tip that repeats its own text shows only for a text cut short,
    // which fails this test anyway.
    if (!panel || !box || !parent || (isA(parent, "QQuickText") && parent->property("text") == tip->property("text")))
        return;
    bool inPanel = false;
    for (const QQuickItem *up = parent; up && !inPanel; up = up->parentItem())
        inPanel = up == panel;
    const QRectF shown = sceneRect(box);
    const QRectF across = sceneRect(panel);
    if (inPanel && (shown.left() < across.left() - 1 || shown.right() > across.right() + 1))
        m_cuts.append({tip->property("text").toString(),
                       QStringLiteral("runs beyond its panel, %1 to %2 of %3 to %4")
                               .arg(shown.left())
                               .arg(shown.right())
                               .arg(across.left())
                               .arg(across.right()),
                       m_language + QStringLiteral(", ") + where});
}

void TestTextFit::walkEverything(Part part)
{
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices);
    const bool home = part != Part::OtherDevices;
    if (home) {
        check(QStringLiteral("home"), true);
        checkPopups(QStringLiteral("home"));
    }
    for (int row = 0; row < devices->rowCount() && !QTest::currentTestFailed(); ++row) {
        // The first device goes with the home screen.
        if (part == Part::All || (row == 0) == home)
            walkDevice(row);
    }
    if (!home)
        return;
    // Every tutorial of the application and the devices, a step at a time.
    evaluate(QStringLiteral("coreModel.tutorialModel.review()"));
    for (int step = 1; evaluate(QStringLiteral("coreModel.tutorialModel.tutorialAvailable")).toBool(); ++step) {
        QVERIFY(step < 100);
        check(QStringLiteral("tutorial step %1").arg(step), true);
        if (evaluate(QStringLiteral("coreModel.tutorialModel.nextAvailable")).toBool())
            evaluate(QStringLiteral("coreModel.tutorialModel.next()"));
        else
            evaluate(QStringLiteral("coreModel.tutorialModel.finish()"));
    }
    for (const auto &[overlay, name] : {std::pair{1, "profiles"}, {2, "notifications"}, {3, "settings"}}) {
        evaluate(QStringLiteral("coreModel.appStateModel.openScreenOverlay(%1)").arg(overlay));
        check(QString::fromLatin1(name), true);
        checkPopups(QString::fromLatin1(name));
        evaluate(QStringLiteral("coreModel.appStateModel.resetScreenOverlay()"));
    }
}

void TestTextFit::openEachSubscreen(int row, const std::function<void(const QString &, int)> &opened)
{
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices);
    const QString id = roleValue(devices, row, "deviceId").toUuid().toString();
    const QString device = roleValue(devices, row, "deviceName").toString();
    const auto *subscreens =
        qobject_cast<const QAbstractItemModel *>(roleValue(devices, row, "subscreensModel").value<QObject *>());
    QVERIFY(subscreens);
    for (int line = 0; line < subscreens->rowCount() && !QTest::currentTestFailed(); ++line) {
        if (!roleValue(subscreens, line, "isVisible").toBool())
            continue;
        const int subscreen = roleValue(subscreens, line, "subscreen").toInt();
        evaluate(QStringLiteral("coreModel.appStateModel.openDeviceSubscreen(\"%1\", %2)").arg(id).arg(subscreen));
        opened(device + QLatin1Char(' ') + roleValue(subscreens, line, "name").toString(), subscreen);
    }
}

void TestTextFit::walkDevice(int row)
{
    openEachSubscreen(row, [this](const QString &where, int subscreen) {
        check(where, true);
        checkPopups(where);
        if (subscreen == 1)
            walkIllumination(where);
        else if (subscreen == 2)
            walkKeyBindings(where);
        else if (subscreen == 3)
            walkMediaDock(where);
    });
    evaluate(QStringLiteral("coreModel.appStateModel.openScreen(0)"));
}

// Each mode; the custom one with two layers; each effect's editor.
void TestTextFit::walkIllumination(const QString &where)
{
    const QList<QVariant> modes = evaluate(QStringLiteral("coreModel.illuminationModel.supportedModes")).toList();
    for (const QVariant &mode : modes) {
        evaluate(QStringLiteral("coreModel.illuminationModel.mode = %1").arg(mode.toInt()));
        const QString view = where + QStringLiteral(", mode %1").arg(mode.toInt());
        check(view);
        checkPopups(view);
        QString effectModel = QStringLiteral("coreModel.illuminationModel.generalModel");
        if (evaluate(QStringLiteral("coreModel.illuminationModel.mode === 1")).toBool()) {
            if (evaluate(QStringLiteral("coreModel.illuminationModel.customModel.layersModel.rowCount()")).toInt() == 0) {
                for (int layer = 0; layer < 2; ++layer)
                    evaluate(QStringLiteral("coreModel.illuminationModel.customModel.layersModel.addLayer()"));
            }
            check(view + QStringLiteral(", with layers"));
            effectModel = QStringLiteral("coreModel.illuminationModel.customModel.currentLayerModel");
        }
        const QAbstractItemModel *effects = modelAt(effectModel + QStringLiteral(".availableEffectsModel"));
        for (int row = 0; effects && row < effects->rowCount(); ++row) {
            const int effect = roleValue(effects, row, "effectRole").toInt();
            evaluate(QStringLiteral("%1.effect = %2").arg(effectModel).arg(effect));
            check(view + QStringLiteral(", effect %1").arg(effect));
        }
    }
    evaluate(QStringLiteral("coreModel.illuminationModel.mode = 0"));
}

// Each mode: a key's every function, and the macros with none and with one
// in each of its settings.
void TestTextFit::walkKeyBindings(const QString &where)
{
    for (int mode = 0; mode < 3; ++mode) {
        // By its tab, as the user chooses it; a mouse has no Fn layer.
        QQuickItem *tab = findItem(window()->contentItem(), QStringLiteral("modeButton%1").arg(mode));
        if (!tab || !shown(tab))
            continue;
        QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(tab).center().toPoint());
        QTRY_COMPARE(evaluate(QStringLiteral("coreModel.keyBindingModel.mode")).toInt(), mode);
        // Out of the way: no hover over what is checked.
        QTest::mouseMove(window(), QPoint(556, window()->height() - 4));
        const QString view = where + QStringLiteral(", mode %1").arg(mode);
        check(view, true);
        checkPopups(view);
        if (mode == 2) {
            if (evaluate(QStringLiteral("coreModel.macroListModel.macrosCount")).toInt() == 0)
                evaluate(QStringLiteral("coreModel.macroListModel.createMacro()"));
            for (int delay = 0; delay < 3; ++delay) {
                for (int playback = 0; playback < 3; ++playback) {
                    evaluate(QStringLiteral("coreModel.macroRecordingModel.delayMode = %1").arg(delay));
                    evaluate(QStringLiteral("coreModel.macroRecordingModel.playbackMode = %1").arg(playback));
                    check(view + QStringLiteral(", macro delay %1 playback %2").arg(delay).arg(playback));
                }
            }
            checkPopups(view + QStringLiteral(", macro"));
            continue;
        }
        const QAbstractItemModel *keys = modelAt(QStringLiteral("coreModel.keyLayoutModel"));
        QVERIFY(keys && keys->rowCount() > 0);
        evaluate(QStringLiteral("coreModel.keyBindingModel.bindingModel.selectedKey = %1")
                     .arg(roleValue(keys, 0, "keyId").toInt()));
        const QAbstractItemModel *functions =
            modelAt(QStringLiteral("coreModel.keyBindingModel.bindingModel.functionsModel"));
        QVERIFY(functions);
        for (int function = 0; function < functions->rowCount(); ++function) {
            const int code = roleValue(functions, function, "codeRole").toInt();
            evaluate(QStringLiteral("coreModel.keyBindingModel.bindingModel.selectedFunction = %1").arg(code));
            const QString functionView = view + QStringLiteral(", function %1").arg(code);
            check(functionView);
            checkPopups(functionView);
        }
    }
    evaluate(QStringLiteral("coreModel.keyBindingModel.mode = 0"));
}

// The idle screen's clock with its format, then the image again.
void TestTextFit::walkMediaDock(const QString &where)
{
    const QString modes = QStringLiteral("coreModel.mediaDockModel.settingsModel.screensaverModesModel");
    const int shown = evaluate(modes + QStringLiteral(".currentIndex")).toInt();
    for (int mode = 0; mode < evaluate(modes + QStringLiteral(".rowCount()")).toInt(); ++mode) {
        if (mode == shown)
            continue;
        evaluate(modes + QStringLiteral(".currentIndex = %1").arg(mode));
        const QString view = where + QStringLiteral(", idle screen %1").arg(mode);
        check(view, true);
        checkPopups(view);
    }
    evaluate(modes + QStringLiteral(".currentIndex = %1").arg(shown));
}

void TestTextFit::report()
{
    QStringList lines;
    QSet<QString> reported;
    for (const Cut &cut : std::as_const(m_cuts)) {
        const QString line = QStringLiteral("\"%1\" %2").arg(cut.text, cut.reason);
        if (reported.contains(line))
            continue;
        reported.insert(line);
        lines.append(line + QStringLiteral(" (") + cut.where + QLatin1Char(')'));
    }
    for (const QString &line : std::as_const(lines))
        qWarning().noquote() << "Does not fit:" << line;
    QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit, listed above").arg(lines.size())));
}

void TestTextFit::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"en", "de", "fr"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestTextFit::everyTextFits()
{
    QFETCH(QString, language);
    start(language);
    QCOMPARE(window()->size(), QSize(1360, 864));
    walkEverything();
    report();
}

// Started in English with everything opened once, then German or French
// chosen as on the settings page: every screen follows. A row per language
// and part of the interface, so that each run stays short.
void TestTextFit::everyTextFollowsALanguageChange_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Part>("part");
    for (const char *language : {"de", "fr"}) {
        QTest::addRow("%s-home", language) << QString::fromLatin1(language) << Part::Home;
        QTest::addRow("%s-devices", language) << QString::fromLatin1(language) << Part::OtherDevices;
    }
}

void TestTextFit::everyTextFollowsALanguageChange()
{
    QFETCH(QString, language);
    QFETCH(Part, part);
    start(QStringLiteral("en"));
    walkEverything(part);
    m_run->root.translator().setLanguage(language);
    setLanguage(language);
    m_popupsSeen.clear();
    walkEverything(part);
    report();
}

// A screen left open while the language changes follows it at once: no
// text stays in the former language, the numpad's picture shows the new
// one's legends. The mouse's button list and key field, the keyboard's key
// binding and product settings with the numpad, each from one language to
// another. The keyboard's pictures opened afterwards show the last one's
// legends too.
void TestTextFit::openScreenFollowsALanguageChange_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("subscreen");
    QTest::addColumn<QStringList>("languages");
    QTest::newRow("mouse key binding") << "Falcon Arc" << keyBindingsSubscreen << QStringList{"de", "fr"};
    QTest::newRow("keyboard key binding") << "Kestrel" << keyBindingsSubscreen << QStringList{"fr", "de", "en"};
    QTest::newRow("keyboard product settings") << "Kestrel" << productSettingsSubscreen << QStringList{"fr", "en"};
}

void TestTextFit::openScreenFollowsALanguageChange()
{
    QFETCH(QString, device);
    QFETCH(int, subscreen);
    QFETCH(QStringList, languages);
    start(QStringLiteral("en"));
    const auto open = [&](const QString &name, int screen) {
        const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
        int row = 0;
        while (devices && row < devices->rowCount() && !roleValue(devices, row, "deviceName").toString().startsWith(name))
            ++row;
        if (!devices || row == devices->rowCount())
            return false;
        const QString id = roleValue(devices, row, "deviceId").toUuid().toString();
        evaluate(QStringLiteral("coreModel.appStateModel.openDeviceSubscreen(\"%1\", %2)").arg(id).arg(screen));
        return true;
    };
    const auto legendsIn = [&](const QString &where) {
        const QStringList legends = pictureSources(window()->contentItem()).filter(QStringLiteral("/numpad_"));
        QVERIFY2(!legends.isEmpty(), qPrintable(where));
        for (const QString &source : legends)
            QVERIFY2(source.endsWith(QStringLiteral("/numpad_%1.svg").arg(m_language)), qPrintable(where + u' ' + source));
    };
    QVERIFY(open(device, subscreen));
    if (subscreen == keyBindingsSubscreen) {
        // A key picked, so that the key field names it.
        const QAbstractItemModel *keys = modelAt(QStringLiteral("coreModel.keyLayoutModel"));
        QVERIFY(keys && keys->rowCount() > 0);
        evaluate(QStringLiteral("coreModel.keyBindingModel.bindingModel.selectedKey = %1")
                     .arg(roleValue(keys, 0, "keyId").toInt()));
    }
    check(device);
    const bool numpad = device == QLatin1String("Kestrel");
    for (const QString &language : std::as_const(languages)) {
        const QString former = m_language;
        m_run->root.translator().setLanguage(language);
        m_language = language;
        m_english = shownTexts(former) - shownTexts(language);
        m_leftIn = former;
        const QString where = device + QStringLiteral(" from ") + former;
        check(where, true);
        if (numpad)
            legendsIn(where);
    }
    for (const int screen : {keyBindingsSubscreen, productSettingsSubscreen}) {
        QVERIFY(open(QStringLiteral("Kestrel"), screen));
        const QString where = QStringLiteral("Kestrel sub-screen %1 afterwards").arg(screen);
        check(where);
        legendsIn(where);
    }
    report();
}

// A newer version found at the start is listed in English; the language
// changed as on the settings page, the notifications opened afterwards show
// it in the new language, none of their texts left in English.
void TestTextFit::listedNotificationFollowsALanguageChange_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("de") << "de" << "Software-Updates verfügbar";
    QTest::newRow("fr") << "fr" << "Mises à jour logicielles disponibles";
}

void TestTextFit::listedNotificationFollowsALanguageChange()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    HttpsTestServer server;
    QVERIFY(server.isListening());
    const QJsonObject index{{"version", "99.0.0"},
                            {"releaseDate", "2026-04-01T12:30:00.000Z"},
                            {"integrity", "AAAA"},
                            {"source", "Tavrin.deb"},
                            {"releaseNotes", "Faster start."}};
    server.route("/sw/index.json", HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    server.route("/sw/desktopapp-patch-notes.json", HttpsTestServer::ok("{}"));
    CommonUtils::writeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
    start(QStringLiteral("en"));
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("coreModel.notificationsModel.notificationsCount")).toBool(), 20000);
    // The notifications' titles shown; the rows are items, no children.
    const auto shownTitles = [&] {
        QStringList texts;
        const std::function<void(const QQuickItem *)> walk = [&](const QQuickItem *item) {
            if (!shown(item))
                return;
            if (item->objectName() == QLatin1String("title") && isA(item, "QQuickText"))
                texts.append(item->property("text").toString());
            for (const QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(window()->contentItem());
        return texts;
    };
    const auto openNotifications = [&](const QString &where) {
        evaluate(QStringLiteral("coreModel.appStateModel.openScreenOverlay(2)"));
        check(where, true);
    };
    openNotifications(QStringLiteral("notifications listed"));
    QVERIFY2(shownTitles().contains(QStringLiteral("Software Updates Available")), qPrintable(shownTitles().join(u',')));
    evaluate(QStringLiteral("coreModel.appStateModel.resetScreenOverlay()"));
    m_run->root.translator().setLanguage(language);
    setLanguage(language);
    openNotifications(QStringLiteral("notifications listed before the change"));
    QVERIFY2(shownTitles().contains(title), qPrintable(shownTitles().join(u',')));
    report();
}

void TestTextFit::helpTextsStayInTheirPanel_data()
{
    QTest::addColumn<QString>("language");
    // The window where the last run left it, maximised there.
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QSize>("size");
    // The device by the start of its name, and its sub-screens with tips.
    QTest::addColumn<QString>("device");
    QTest::addColumn<QList<int>>("subscreens");
    const QList<int> mouse = {dpiSubscreen, productSettingsSubscreen};
    const QList<int> keyboard = {productSettingsSubscreen};
    for (const char *language : {"en", "de", "fr"}) {
        const QString name = QString::fromLatin1(language);
        QTest::addRow("mouse, %s, 1366 x 768", language)
                << name << QPoint(1923, 0) << QSize(1366, 768) << QStringLiteral("Falcon") << mouse;
        QTest::addRow("mouse, %s, 1920 x 1080", language)
                << name << QPoint(200, 200) << QSize(1920, 1080) << QStringLiteral("Falcon") << mouse;
        QTest::addRow("keyboard, %s, 1366 x 768", language)
                << name << QPoint(1923, 0) << QSize(1366, 768) << QStringLiteral("Kestrel") << keyboard;
    }
}

// The DPI and product settings of a mouse and a keyboard explain each
// setting in a tool tip: every one opens within the panel it explains, never
// over the picture beside it, and its text fits, in each language and on
// either screen.
void TestTextFit::helpTextsStayInTheirPanel()
{
    QFETCH(QString, language);
    QFETCH(QPoint, stored);
    QFETCH(QSize, size);
    QFETCH(QString, device);
    QFETCH(QList<int>, subscreens);
    CommonUtils::writeSetting(QStringLiteral("MainWindow/x"), stored.x());
    CommonUtils::writeSetting(QStringLiteral("MainWindow/y"), stored.y());
    start(language);
    window()->showMaximized();
    QTRY_COMPARE_WITH_TIMEOUT(window()->size(), size, 5000);
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices);
    int row = 0;
    while (row < devices->rowCount()
           && !roleValue(devices, row, "deviceName").toString().startsWith(device))
        ++row;
    QVERIFY(row < devices->rowCount());
    const QString id = roleValue(devices, row, "deviceId").toUuid().toString();
    for (const int subscreen : std::as_const(subscreens)) {
        evaluate(QStringLiteral("coreModel.appStateModel.openDeviceSubscreen(\"%1\", %2)").arg(id).arg(subscreen));
        const QString where = QStringLiteral("%1 sub-screen %2 at %3 x %4")
                                      .arg(device)
                                      .arg(subscreen)
                                      .arg(size.width())
                                      .arg(size.height());
        check(where, true);
        checkPopups(where, true);
    }
    report();
}

void TestTextFit::devicePictureFitsItsArea_data()
{
    // The window where the last run left it: on the wide screen, or on the
    // small one, where the least size is the screen's height.
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QSize>("size");
    QTest::newRow("first start") << QPoint(200, 200) << false << QSize(1360, 864);
    QTest::newRow("maximised") << QPoint(200, 200) << true << QSize(1920, 1080);
    QTest::newRow("small screen, least") << QPoint(1923, 0) << false << QSize(1360, 768);
    QTest::newRow("small screen, maximised") << QPoint(1923, 0) << true << QSize(1366, 768);
}

// The picture of each sub-screen (its images, keys and LEDs) keeps clear of
// the panel beside it and of the window's edges.
void TestTextFit::devicePictureFitsItsArea()
{
    QFETCH(QPoint, stored);
    QFETCH(bool, maximised);
    QFETCH(QSize, size);
    CommonUtils::writeSetting(QStringLiteral("MainWindow/x"), stored.x());
    CommonUtils::writeSetting(QStringLiteral("MainWindow/y"), stored.y());
    start(QStringLiteral("en"));
    QQuickWindow *shownWindow = window();
    if (maximised)
        shownWindow->showMaximized();
    QTRY_COMPARE_WITH_TIMEOUT(shownWindow->size(), size, 5000);

    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices);
    QStringList misplaced;
    for (int row = 0; row < devices->rowCount(); ++row) {
        openEachSubscreen(row, [&](const QString &where, int) {
            QVERIFY2(settle(), qPrintable(where));
            shot(QStringLiteral("picture %1 %2").arg(QString::fromLatin1(QTest::currentDataTag()), where));
            QQuickItem *pictureArea = findItem(shownWindow->contentItem(), QStringLiteral("assignmentsArea"));
            QVERIFY2(pictureArea, qPrintable(where));
            const QRectF picture = unitedRects(pictureArea, [](QQuickItem *item) {
                return (isA(item, "QQuickImage") && isA(item->parentItem(), "DeviceLayoutView"))
                       || isA(item, "KeyDelegate") || isA(item, "MimicLedDelegate") || isA(item, "MaskedMimicDelegate");
            });
            QVERIFY2(!picture.isEmpty(), qPrintable(where));
            const QRectF room =
                sceneRect(pictureArea).adjusted(pictureMargin, pictureMargin, -pictureMargin, -pictureMargin);
            if (!contains(room, picture))
                misplaced.append(QStringLiteral("%1: the picture at %2,%3 %4 x %5 leaves %6,%7 %8 x %9")
                                     .arg(where)
                                     .arg(picture.x())
                                     .arg(picture.y())
                                     .arg(picture.width())
                                     .arg(picture.height())
                                     .arg(room.x())
                                     .arg(room.y())
                                     .arg(room.width())
                                     .arg(room.height()));
        });
    }
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
}

void TestTextFit::toastsLiveTheirPolicysTime_data()
{
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("message");
    // In milliseconds; 0 for a toast that stays until it is closed.
    QTest::addColumn<int>("lifetime");
    QTest::newRow("profile duplicated, short")
        << QStringLiteral("coreModel.profilesModel.duplicateProfile(coreModel.profilesModel.activeProfileId)")
        << QStringLiteral("Profile \"Profile 1\" was duplicated successfully") << 2500;
    QTest::newRow("profile import failed, medium")
        << QStringLiteral("coreModel.profilesModel.importProfile(\"file:///nowhere/profile.txt\")")
        << QStringLiteral("Unable to import profile settings") << 3500;
    QTest::newRow("software check failed, until closed")
        << QStringLiteral("coreModel.swUpdateModel.checkSwUpdate()")
        << QStringLiteral("Update check failed. Please verify your Internet connection and try again.") << 0;
    QTest::newRow("firmware check failed, until closed")
        << QStringLiteral("coreModel.fwUpdateModel.forceFwCheck()")
        << QStringLiteral("Update check failed. Please verify your Internet connection and try again.") << 0;
}

// A toast shows at the top right of the content with its close button, and
// goes when its time is up, not before and not much later; one without a
// time outlives a timed one posted after it and goes when it is closed.
void TestTextFit::toastsLiveTheirPolicysTime()
{
    QFETCH(QString, post);
    QFETCH(QString, message);
    QFETCH(int, lifetime);
    start(QStringLiteral("en"));
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices);
    // The product settings of a keyboard: the firmware model follows it.
    evaluate(QStringLiteral("coreModel.appStateModel.openDeviceSubscreen(\"%1\", 5)")
                 .arg(roleValue(devices, 0, "deviceId").toUuid().toString()));
    QVERIFY(settle());
    const QAbstractItemModel *toasts = modelAt(QStringLiteral("coreModel.toastsModel"));
    QVERIFY(toasts && toasts->rowCount() == 0);
    const auto live = [toasts](const QString &text) {
        for (int row = 0; row < toasts->rowCount(); ++row) {
            if (roleValue(toasts, row, "toastMessage").toString() == text)
                return true;
        }
        return false;
    };

    QElapsedTimer clock;
    clock.start();
    evaluate(post);
    QTRY_VERIFY_WITH_TIMEOUT(live(message), 10000);
    const qint64 posted = clock.elapsed();
    QQuickItem *list = findItem(window()->contentItem(), QStringLiteral("toasts"));
    QVERIFY(list);
    QQuickItem *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = findItem(list, QStringLiteral("toastBox")))
                                 && box->parentItem()->opacity() == 1 && box->parentItem()->x() == 0,
                             5000);
    const QRectF boxRect = sceneRect(box);
    QCOMPARE(boxRect.right(), window()->contentItem()->width() - 16);
    QCOMPARE(boxRect.top(), sceneRect(list).top());
    QQuickItem *close = findItem(box, QStringLiteral("closeButton"));
    QVERIFY(close && shown(close));
    QVERIFY(contains(boxRect, sceneRect(close)));
    shot(QStringLiteral("toast ") + QString::fromLatin1(QTest::currentDataTag()));

    if (lifetime > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!live(message), 4 * lifetime);
        // A coarse timer may fire a little early; the toast was posted
        // somewhat before it was seen.
        const qint64 lived = clock.elapsed();
        QVERIFY2(lived >= lifetime * 95 / 100 && lived - posted <= 2 * lifetime,
                 qPrintable(QStringLiteral("lived %1 ms").arg(lived)));
        return;
    }
    const QString timed = QStringLiteral("Profile \"Profile 1\" was duplicated successfully");
    evaluate(QStringLiteral("coreModel.profilesModel.duplicateProfile(coreModel.profilesModel.activeProfileId)"));
    QTRY_VERIFY_WITH_TIMEOUT(live(timed), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!live(timed), 10000);
    QVERIFY(live(message));
    QVERIFY(settle());
    box = findItem(list, QStringLiteral("toastBox"));
    QVERIFY(box);
    close = findItem(box, QStringLiteral("closeButton"));
    QVERIFY(close && shown(close));
    QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(close).center().toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(!live(message), 5000);
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
