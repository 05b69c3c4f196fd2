// The X11 capture on a virtual X server of its own, driven by xdotool: keys
// as virtual-key codes of their keysyms, the left button with the pointer's
// position, nothing once removed.

#include "platform/X11InputCapture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using Platform::IInputCapture;

namespace {

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

} // namespace

class tst_MacroX11Capture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Platform::X11InputCapture::isAvailable())
            QSKIP("no X display with XInput 2");
    }

    void keysAndButtons()
    {
        Platform::X11InputCapture capture;
        QSignalSpy keys(&capture, &IInputCapture::keyEvent);
        QSignalSpy buttons(&capture, &IInputCapture::buttonEvent);
        QVERIFY(capture.install(IInputCapture::Device::Keyboard));
        QVERIFY(capture.install(IInputCapture::Device::Mouse));

        QVERIFY(xdotool({"key", "a", "Escape", "KP_End"}));
        QTRY_COMPARE_WITH_TIMEOUT(keys.size(), 6, 10000);
        const QList<int> codes{keys.at(0).at(0).toInt(), keys.at(2).at(0).toInt(), keys.at(4).at(0).toInt()};
        QCOMPARE(codes, (QList<int>{0x41, 0x1B, 0x61}));
        QCOMPARE(keys.at(0).at(1).toBool(), true);
        QCOMPARE(keys.at(1).at(1).toBool(), false);

        QVERIFY(xdotool({"mousemove", "100", "120", "click", "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(buttons.size(), 2, 10000);
        QCOMPARE(buttons.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(buttons.at(0).at(1).toBool(), true);
        QCOMPARE(buttons.at(0).at(2).toPoint(), QPoint(100, 120));
        // The wheel is no button.
        QVERIFY(xdotool({"click", "4"}));

        // The keyboard goes, the mouse stays: a key is no longer seen, a
        // click after it still is.
        capture.remove(IInputCapture::Device::Keyboard);
        QVERIFY(xdotool({"key", "b"}));
        QVERIFY(xdotool({"click", "3"}));
        QTRY_COMPARE_WITH_TIMEOUT(buttons.size(), 4, 10000);
        QCOMPARE(buttons.at(2).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(keys.size(), 6);

        // Keys still queued at a removal stay dropped when it comes back.
        QVERIFY(capture.install(IInputCapture::Device::Keyboard));
        QVERIFY(xdotool({"key", "c"}));
        capture.remove(IInputCapture::Device::Keyboard);
        QVERIFY(capture.install(IInputCapture::Device::Keyboard));
        QVERIFY(xdotool({"key", "d"}));
        QTRY_COMPARE_WITH_TIMEOUT(keys.size(), 8, 10000);
        QCOMPARE(keys.at(6).at(0).toInt(), 0x44);
        capture.remove(IInputCapture::Device::Mouse);
        QVERIFY(!capture.isInstalled(IInputCapture::Device::Mouse));
    }
};

QTEST_GUILESS_MAIN(tst_MacroX11Capture)
#include "tst_macro_x11capture.moc"
