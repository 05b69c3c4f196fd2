#pragma once

// The whole user interface as the program builds it, in-process on the
// offscreen platform: a walk that opens every screen, sub-screen, mode,
// function view, overlay, tutorial step and popup of the real program, and
// lets the test look at each once it is at rest. The items' helpers the
// looks share are here too.

#include "RootFakes.h"

#include "app/CompositionRoot.h"

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class QAbstractItemModel;

namespace UiWalk {

// The sub-screens' numbers.
constexpr int illuminationSubscreen = 1;
constexpr int keyBindingsSubscreen = 2;
constexpr int mediaDockSubscreen = 3;
constexpr int dpiSubscreen = 4;
constexpr int productSettingsSubscreen = 5;

// Of that class or QML type, or derived from it.
bool isA(const QObject *object, const char *className);
// Shown to the user: visible, and nothing on its way up fully transparent.
bool shown(const QQuickItem *item);
QString nameOf(const QObject *object);
QRectF sceneRect(const QQuickItem *item);
// Within, give or take the fraction of a pixel a glyph or an edge may stick out.
bool contains(const QRectF &outer, const QRectF &inner);
// A model's value of the role named `role` at `row`.
QVariant roleValue(const QAbstractItemModel *model, int row, const QByteArray &role);
QQuickItem *findItem(QQuickItem *item, const QString &name);
// Where every text shown is drawn, how opaque and in which colour: while
// anything moves, fades or changes colour, this changes from frame to frame.
QString layoutOf(QQuickItem *item, qreal opacity = 1.0);

// One thing a look found wrong with a text or a control, and where.
struct Finding
{
    QString text;
    QString reason;
    QString where;
};

// Each finding once, where it was first met, each line after `heading`;
// fails on any, counting them as `counted` ("%1 texts do not fit").
void reportFindings(const QList<Finding> &findings, const char *heading, const char *counted);

// The clock of every animation, Qt Quick's included. It keeps the real
// time, and step() moves it a frame's worth ahead: a screen being checked
// comes to rest without its animations being waited for in real time.
class SteppedAnimationClock : public QAnimationDriver
{
public:
    SteppedAnimationClock();
    qint64 elapsed() const override { return isRunning() ? m_clock.elapsed() + m_ahead : 0; }
    void step();

protected:
    void start() override;
    void stop() override;

private:
    static constexpr int frameMs = 16;
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_ahead = 0;
};

// The walk. A test derives from it and says in look() what it checks of
// each view.
class InterfaceWalk : public QObject
{
protected:
    struct Run
    {
        explicit Run(const QStringList &emulated)
            : root(fakes.environment(emulated))
        {
        }
        ~Run() { root.onAboutToQuit(); }
        AppTest::RootFakes fakes;
        App::CompositionRoot root;
    };

    // The part of the interface a walk opens: the home screen with the
    // first device's screens, the tutorials and the overlays; the other
    // devices' screens; or all of it.
    enum class Part { Home, OtherDevices, All };

    explicit InterfaceWalk(const QString &shotPrefix)
        : m_shotPrefix(shotPrefix)
    {
    }

    // Looks at the view now open, at rest; with `shoot` it is kept as a
    // picture as well.
    virtual void look(const QString &where, bool shoot) = 0;
    // And at a popup the walk opened, once look() has seen it.
    virtual void lookAtPopup(QObject *popup, const QString &where)
    {
        Q_UNUSED(popup);
        Q_UNUSED(where);
    }

    // The program's folders in a temporary one of the test's own.
    void prepareFolders();
    // A new user's first start, the tutorials completed.
    void freshStart();
    // Starts the program's services and window in `language` with these
    // emulated devices, once they are initialised and shown.
    void start(const QString &language,
               const QStringList &emulated = {QStringLiteral("kestrel"), QStringLiteral("merlin"),
                                              QStringLiteral("falcon-arc")});
    void stop();
    QQuickWindow *window() const;
    // Evaluates JavaScript in the window's scope, where "coreModel" is.
    QVariant evaluate(const QString &script);
    QAbstractItemModel *modelAt(const QString &script);
    // The window comes to rest: laid out, drawn, and drawn again the same.
    bool settle();
    // The window as it is now, in the build's screenshots folder.
    void shot(const QString &name);
    // The row of the device whose name begins so, or -1.
    int deviceRow(const QString &name);
    void openSubscreen(int row, int subscreen);

    // The popups of the window not opened yet, each opened, looked at and
    // closed again; with `itemsPopups` also those declared in the items of
    // a repeater (a tool tip of a row), which are no children of the window.
    void walkPopups(const QString &where, bool itemsPopups = false);
    void walkEverything(Part part = Part::All);
    // Opens each sub-screen the device of `row` offers, and calls `opened`
    // with where it is and which.
    void openEachSubscreen(int row, const std::function<void(const QString &, int)> &opened);
    void walkDevice(int row);
    // What one sub-screen offers beyond its first look: the lighting's modes
    // and effects, the key binding's modes and functions, the dock's idle
    // screens.
    void walkSubscreen(const QString &where, int subscreen);
    void walkIllumination(const QString &where);
    void walkKeyBindings(const QString &where, const QList<int> &modes = {0, 1, 2});
    void walkMediaDock(const QString &where);

    QTemporaryDir m_folders;
    std::unique_ptr<Run> m_run;
    std::unique_ptr<SteppedAnimationClock> m_clock;
    QSet<QString> m_popupsSeen;

private:
    QString m_shotPrefix;
};

} // namespace UiWalk
