// The capture natively on Wayland, in weston on a virtual X server whose
// keys xdotool types: a key held until the client has repeated it is one
// press and one release.

#include "common/Xdotool.h"
#include "platform/WindowInputCapture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

using Platform::IInputCapture;
using TestSupport::xdotool;

namespace {

// Drawn, so that the compositor maps it and gives it the keyboard; counts
// the key repeats it is given.
class Window : public QRasterWindow
{
public:
    int repeats = 0;
    bool focused = false;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::gray); }
    void focusInEvent(QFocusEvent *) override { focused = true; }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->isAutoRepeat())
            ++repeats;
    }
};

} // namespace

class tst_MacroWaylandCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("not on a Wayland compositor");
    }

    void heldKeyIsOnePressAndOneRelease()
    {
        // The keys of the X server go to weston's window, and from there to
        // the window that has the keyboard.
        QVERIFY(xdotool({"search", "--class", "Weston", "windowfocus", "--sync"}));
        Window window;
        window.resize(300, 200);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.focused, 10000);
        Platform::WindowInputCapture capture(true);
        QSignalSpy keys(&capture, &IInputCapture::keyEvent);
        QVERIFY(capture.install(IInputCapture::Device::Keyboard));
        QVERIFY(xdotool({"keydown", "a"}));
        QTRY_VERIFY_WITH_TIMEOUT(window.repeats >= 4, 10000);
        QVERIFY(xdotool({"keyup", "a"}));
        QTRY_VERIFY_WITH_TIMEOUT(!keys.isEmpty() && !keys.last().at(1).toBool(), 10000);
        QCOMPARE(keys, (QList<QList<QVariant>>{{0x41, true}, {0x41, false}}));
    }
};

QTEST_MAIN(tst_MacroWaylandCapture)
#include "tst_macro_waylandcapture.moc"
