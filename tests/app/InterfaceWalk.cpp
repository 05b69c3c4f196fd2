#include "InterfaceWalk.h"

#include "common/SettingsFiles.h"

#include "devices/list/DevicesList.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

namespace UiWalk {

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
    return outer.adjusted(-1, -1, 1, 1).contains(inner);
}

QVariant roleValue(const QAbstractItemModel *model, int row, const QByteArray &role)
{
    const int key = model->roleNames().key(role, -1);
    return key < 0 ? QVariant() : model->data(model->index(row, 0), key);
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

QString layoutOf(QQuickItem *item, qreal opacity)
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

void reportFindings(const QList<Finding> &findings, const char *heading, const char *counted)
{
    QStringList lines;
    QSet<QString> reported;
    for (const Finding &finding : findings) {
        const QString line = QStringLiteral("\"%1\" %2").arg(finding.text, finding.reason);
        if (reported.contains(line))
            continue;
        reported.insert(line);
        lines.append(line + QStringLiteral(" (") + finding.where + QLatin1Char(')'));
    }
    for (const QString &line : std::as_const(lines))
        qWarning().noquote() << heading << line;
    QVERIFY2(lines.isEmpty(), qPrintable(QString::fromLatin1(counted).arg(lines.size()) + QStringLiteral(", listed above")));
}

SteppedAnimationClock::SteppedAnimationClock()
{
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, [this] { advance(); });
}

void SteppedAnimationClock::step()
{
    if (!isRunning())
        return;
    m_ahead += frameMs;
    advance();
}

void SteppedAnimationClock::start()
{
    m_clock.start();
    m_ahead = 0;
    QAnimationDriver::start();
    m_ticks.start(frameMs);
}

void SteppedAnimationClock::stop()
{
    m_ticks.stop();
    QAnimationDriver::stop();
}

void InterfaceWalk::prepareFolders()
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

void InterfaceWalk::freshStart()
{
    // The run before may still be writing its settings, off this thread.
    SettingsTest::waitForWrites();
    QVERIFY(QDir(m_folders.filePath(QStringLiteral("data"))).removeRecursively());
    CommonUtils::writeSetting(QStringLiteral("FwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:9/"));
    CommonUtils::writeSetting(QStringLiteral("SwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:9/"));
    CommonUtils::writeSetting(QStringLiteral("Tutorial/completedTutorials"),
                              QStringLiteral("{ \"value0\": [ \"Application\", \"Kestrel\", \"Merlin\", \"FalconArc\" ] }"));
    m_popupsSeen.clear();
}

void InterfaceWalk::start(const QString &language, const QStringList &emulated)
{
    CommonUtils::writeSetting(QStringLiteral("language"), language);
    m_run = std::make_unique<Run>(emulated);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->root.devicesList().devices(DevicesList::Initialized).size(), emulated.size(),
                              20000);
    QTRY_VERIFY_WITH_TIMEOUT(window() && window()->isExposed(), 20000);
    m_clock = std::make_unique<SteppedAnimationClock>();
    m_clock->install();
}

void InterfaceWalk::stop()
{
    m_run.reset();
    m_clock.reset();
}

QQuickWindow *InterfaceWalk::window() const
{
    const QList<QObject *> objects = m_run->root.engine().rootObjects();
    return objects.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(objects.constFirst());
}

QVariant InterfaceWalk::evaluate(const QString &script)
{
    QQmlExpression expression(m_run->root.engine().rootContext(), window(), script);
    const QVariant result = expression.evaluate();
    if (expression.hasError())
        qWarning().noquote() << "Script failed:" << script << expression.error().toString();
    return result;
}

QAbstractItemModel *InterfaceWalk::modelAt(const QString &script)
{
    return qobject_cast<QAbstractItemModel *>(evaluate(script).value<QObject *>());
}

bool InterfaceWalk::settle()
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

void InterfaceWalk::shot(const QString &name)
{
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    // A popup's whole path would outgrow a file name.
    file.truncate(160);
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(window()->grabWindow().save(shots.filePath(QStringLiteral("%1-%2.png").arg(m_shotPrefix, file.toLower()))));
}

int InterfaceWalk::deviceRow(const QString &name)
{
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    for (int row = 0; devices && row < devices->rowCount(); ++row) {
        if (roleValue(devices, row, "deviceName").toString().startsWith(name))
            return row;
    }
    return -1;
}

void InterfaceWalk::openSubscreen(int row, int subscreen)
{
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices && row >= 0 && row < devices->rowCount());
    const QString id = roleValue(devices, row, "deviceId").toUuid().toString();
    evaluate(QStringLiteral("coreModel.appStateModel.openDeviceSubscreen(\"%1\", %2)").arg(id).arg(subscreen));
}

namespace {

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

} // namespace

void InterfaceWalk::walkPopups(const QString &where, bool itemsPopups)
{
    QQuickWindow *shownWindow = window();
    // Looking at one may remake others: each is looked at only while it lives.
    QList<QPointer<QObject>> popups;
    for (QObject *object : shownWindow->findChildren<QObject *>()) {
        if (isA(object, "QQuickPopup"))
            popups.append(object);
    }
    if (itemsPopups) {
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
        look(where + QStringLiteral(", popup ") + path, false);
        if (popup)
            lookAtPopup(popup, where);
        if (popup)
            QMetaObject::invokeMethod(popup.data(), "close");
        QVERIFY(QTest::qWaitFor([&] { return !popup || !popup->property("visible").toBool(); }, 5000));
    }
}

void InterfaceWalk::walkEverything(Part part)
{
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices);
    const bool home = part != Part::OtherDevices;
    if (home) {
        look(QStringLiteral("home"), true);
        walkPopups(QStringLiteral("home"));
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
        look(QStringLiteral("tutorial step %1").arg(step), true);
        if (evaluate(QStringLiteral("coreModel.tutorialModel.nextAvailable")).toBool())
            evaluate(QStringLiteral("coreModel.tutorialModel.next()"));
        else
            evaluate(QStringLiteral("coreModel.tutorialModel.finish()"));
    }
    for (const auto &[overlay, name] : {std::pair{1, "profiles"}, {2, "notifications"}, {3, "settings"}}) {
        evaluate(QStringLiteral("coreModel.appStateModel.openScreenOverlay(%1)").arg(overlay));
        look(QString::fromLatin1(name), true);
        walkPopups(QString::fromLatin1(name));
        evaluate(QStringLiteral("coreModel.appStateModel.resetScreenOverlay()"));
    }
}

void InterfaceWalk::openEachSubscreen(int row, const std::function<void(const QString &, int)> &opened)
{
    const QAbstractItemModel *devices = modelAt(QStringLiteral("coreModel.devicesModel"));
    QVERIFY(devices);
    const QString device = roleValue(devices, row, "deviceName").toString();
    const auto *subscreens =
        qobject_cast<const QAbstractItemModel *>(roleValue(devices, row, "subscreensModel").value<QObject *>());
    QVERIFY(subscreens);
    for (int line = 0; line < subscreens->rowCount() && !QTest::currentTestFailed(); ++line) {
        if (!roleValue(subscreens, line, "isVisible").toBool())
            continue;
        const int subscreen = roleValue(subscreens, line, "subscreen").toInt();
        openSubscreen(row, subscreen);
        opened(device + QLatin1Char(' ') + roleValue(subscreens, line, "name").toString(), subscreen);
    }
}

void InterfaceWalk::walkDevice(int row)
{
    openEachSubscreen(row, [this](const QString &where, int subscreen) {
        look(where, true);
        walkPopups(where);
        walkSubscreen(where, subscreen);
    });
    evaluate(QStringLiteral("coreModel.appStateModel.openScreen(0)"));
}

void InterfaceWalk::walkSubscreen(const QString &where, int subscreen)
{
    if (subscreen == illuminationSubscreen)
        walkIllumination(where);
    else if (subscreen == keyBindingsSubscreen)
        walkKeyBindings(where);
    else if (subscreen == mediaDockSubscreen)
        walkMediaDock(where);
}

// Each mode; the custom one with two layers; each effect's editor.
void InterfaceWalk::walkIllumination(const QString &where)
{
    const QList<QVariant> modes = evaluate(QStringLiteral("coreModel.illuminationModel.supportedModes")).toList();
    for (const QVariant &mode : modes) {
        evaluate(QStringLiteral("coreModel.illuminationModel.mode = %1").arg(mode.toInt()));
        const QString view = where + QStringLiteral(", mode %1").arg(mode.toInt());
        look(view, false);
        walkPopups(view);
        QString effectModel = QStringLiteral("coreModel.illuminationModel.generalModel");
        if (evaluate(QStringLiteral("coreModel.illuminationModel.mode === 1")).toBool()) {
            if (evaluate(QStringLiteral("coreModel.illuminationModel.customModel.layersModel.rowCount()")).toInt() == 0) {
                for (int layer = 0; layer < 2; ++layer)
                    evaluate(QStringLiteral("coreModel.illuminationModel.customModel.layersModel.addLayer()"));
            }
            look(view + QStringLiteral(", with layers"), false);
            effectModel = QStringLiteral("coreModel.illuminationModel.customModel.currentLayerModel");
        }
        const QAbstractItemModel *effects = modelAt(effectModel + QStringLiteral(".availableEffectsModel"));
        for (int row = 0; effects && row < effects->rowCount(); ++row) {
            const int effect = roleValue(effects, row, "effectRole").toInt();
            evaluate(QStringLiteral("%1.effect = %2").arg(effectModel).arg(effect));
            look(view + QStringLiteral(", effect %1").arg(effect), false);
        }
    }
    evaluate(QStringLiteral("coreModel.illuminationModel.mode = 0"));
}

// Each mode: a key's every function, and the macros with none and with one
// in each of its settings.
void InterfaceWalk::walkKeyBindings(const QString &where, const QList<int> &modes)
{
    for (const int mode : modes) {
        // By its tab, as the user chooses it, once the tabs are laid out; a
        // mouse has no Fn layer.
        QVERIFY(settle());
        QQuickItem *tab = findItem(window()->contentItem(), QStringLiteral("modeButton%1").arg(mode));
        if (!tab || !shown(tab))
            continue;
        QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(tab).center().toPoint());
        QTRY_COMPARE(evaluate(QStringLiteral("coreModel.keyBindingModel.mode")).toInt(), mode);
        // Out of the way: no hover over what is looked at.
        QTest::mouseMove(window(), QPoint(556, window()->height() - 4));
        const QString view = where + QStringLiteral(", mode %1").arg(mode);
        look(view, true);
        walkPopups(view);
        if (mode == 2) {
            if (evaluate(QStringLiteral("coreModel.macroListModel.macrosCount")).toInt() == 0)
                evaluate(QStringLiteral("coreModel.macroListModel.createMacro()"));
            for (int delay = 0; delay < 3; ++delay) {
                for (int playback = 0; playback < 3; ++playback) {
                    evaluate(QStringLiteral("coreModel.macroRecordingModel.delayMode = %1").arg(delay));
                    evaluate(QStringLiteral("coreModel.macroRecordingModel.playbackMode = %1").arg(playback));
                    look(view + QStringLiteral(", macro delay %1 playback %2").arg(delay).arg(playback), false);
                }
            }
            walkPopups(view + QStringLiteral(", macro"));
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
            look(functionView, false);
            walkPopups(functionView);
        }
    }
    evaluate(QStringLiteral("coreModel.keyBindingModel.mode = 0"));
}

// The idle screen's clock with its format, then the image again.
void InterfaceWalk::walkMediaDock(const QString &where)
{
    const QString modes = QStringLiteral("coreModel.mediaDockModel.settingsModel.screensaverModesModel");
    const int shownMode = evaluate(modes + QStringLiteral(".currentIndex")).toInt();
    for (int mode = 0; mode < evaluate(modes + QStringLiteral(".rowCount()")).toInt(); ++mode) {
        if (mode == shownMode)
            continue;
        evaluate(modes + QStringLiteral(".currentIndex = %1").arg(mode));
        const QString view = where + QStringLiteral(", idle screen %1").arg(mode);
        look(view, true);
        walkPopups(view);
    }
    evaluate(modes + QStringLiteral(".currentIndex = %1").arg(shownMode));
}

} // namespace UiWalk
