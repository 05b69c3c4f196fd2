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

#include "InterfaceWalk.h"
#include "common/HttpsTestServer.h"
#include "common/SettingsFiles.h"
#include "translations/CatalogueFile.h"

#include "app/CompositionRoot.h"
#include "devices/list/DevicesList.h"
#include "foundation/Settings.h"
#include "translations/Translator.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using namespace UiWalk;

namespace {

// One text that does not fit, and where.
using Cut = Finding;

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

// What the device screens keep free around a device picture.
constexpr qreal pictureMargin = 24;

} // namespace

class TestTextFit : public InterfaceWalk
{
    Q_OBJECT

public:
    TestTextFit()
        : InterfaceWalk(QStringLiteral("textfit"))
    {
    }

private slots:
    void initTestCase() { prepareFolders(); }
    void init();
    void cleanup() { stop(); }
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
    // Starts in `language` with the keyboards and the mouse.
    void start(const QString &language)
    {
        setLanguage(language);
        InterfaceWalk::start(language);
    }
    void setLanguage(const QString &language)
    {
        m_language = language;
        m_english = englishTexts(language);
        m_leftIn = QStringLiteral("English");
    }
    void look(const QString &where, bool shoot) override { check(where, shoot); }
    // A tool tip of the side panel must also keep within the panel across,
    // where the walk is told to open the items' popups.
    void lookAtPopup(QObject *popup, const QString &where) override
    {
        if (m_tipsInPanel && isA(popup, "QQuickToolTip"))
            checkTipInPanel(popup, where);
    }
    // Every text shown now, once the window is at rest; with `shoot` the
    // window is kept as a picture as well.
    void check(const QString &where, bool shoot = false);
    // A tool tip of an item of the side panel lies within the panel across,
    // clear of the picture beside it.
    void checkTipInPanel(QObject *tip, const QString &where);
    // Each text once, where it was first met; fails on any.
    void report();

    QString m_language;
    QSet<QString> m_english;
    // The language whose texts m_english holds.
    QString m_leftIn = QStringLiteral("English");
    QList<Cut> m_cuts;
    bool m_tipsInPanel = false;
};

void TestTextFit::init()
{
    freshStart();
    m_cuts.clear();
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

void TestTextFit::report()
{
    reportFindings(m_cuts, "Does not fit:", "%1 texts do not fit");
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
        m_tipsInPanel = true;
        walkPopups(where, true);
        m_tipsInPanel = false;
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
