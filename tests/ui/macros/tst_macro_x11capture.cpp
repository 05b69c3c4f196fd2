// The X11 capture on a virtual X server of its own, driven by xdotool: keys
// as the virtual-key codes of their places whatever the layout, the buttons
// with the pointer's position, the side buttons too, each wheel's steps
// apart, nothing once removed, and at once on asking what another client
// has seen already.

#include "common/Xdotool.h"
#include "platform/X11InputCapture.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using Platform::IInputCapture;
using TestSupport::xdotool;

namespace {

// The events of key `code` among those `keys` has seen.
QList<QList<QVariant>> held(const QSignalSpy &keys, int code)
{
    QList<QList<QVariant>> events;
    for (const QList<QVariant> &event : keys) {
        if (event.at(0).toInt() == code)
            events.append(event);
    }
    return events;
}

bool setLayout(const QString &layout)
{
    QProcess process;
    process.start(QStringLiteral("setxkbmap"), {layout});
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
        QSignalSpy wheel(&capture, &IInputCapture::wheelStep);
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
        // The wheels are no buttons but steps, one a click, either way; the
        // side buttons are back and forward.
        QVERIFY(xdotool({"click", "4", "click", "5", "click", "6", "click", "7", "click", "8", "click", "9"}));
        QTRY_COMPARE_WITH_TIMEOUT(buttons.size(), 6, 10000);
        QCOMPARE(wheel.size(), 4);
        QCOMPARE(buttons.at(2).at(0).value<Qt::MouseButton>(), Qt::BackButton);
        QCOMPARE(buttons.at(3).at(1).toBool(), false);
        QCOMPARE(buttons.at(4).at(0).value<Qt::MouseButton>(), Qt::ForwardButton);

        // The keyboard goes, the mouse stays: a key is no longer seen, a
        // click after it still is.
        capture.remove(IInputCapture::Device::Keyboard);
        QVERIFY(xdotool({"key", "b"}));
        QVERIFY(xdotool({"click", "3"}));
        QTRY_COMPARE_WITH_TIMEOUT(buttons.size(), 8, 10000);
        QCOMPARE(buttons.at(6).at(0).value<Qt::MouseButton>(), Qt::RightButton);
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
        // The wheel goes with the mouse: the key after it comes alone.
        QVERIFY(xdotool({"click", "4", "key", "e"}));
        QTRY_COMPARE_WITH_TIMEOUT(keys.size(), 10, 10000);
        QCOMPARE(wheel.size(), 4);
    }

    // A key held until the server has repeated it, as another client of
    // the server sees: one press, one release.
    void heldKeyIsOnePressAndOneRelease()
    {
        QProcess watcher;
        watcher.start(QStringLiteral("xev"), {"-root", "-event", "keyboard"});
        QVERIFY(watcher.waitForStarted(10000));
        const auto stop = qScopeGuard([&watcher] {
            watcher.kill();
            watcher.waitForFinished(5000);
        });
        QString seen;
        const auto presses = [&] {
            seen += QString::fromLocal8Bit(watcher.readAllStandardOutput());
            return seen.count(QStringLiteral("KeyPress event"));
        };
        Platform::X11InputCapture capture;
        QSignalSpy keys(&capture, &IInputCapture::keyEvent);
        QVERIFY(capture.install(IInputCapture::Device::Keyboard));
        // xev selects its events some time after it has started: a key is
        // typed until it sees one.
        for (const QDeadlineTimer deadline(10000); presses() == 0 && !deadline.hasExpired();) {
            QVERIFY(xdotool({"key", "Shift_L"}));
            static_cast<void>(QTest::qWaitFor([&] { return presses() > 0; }, 500));
        }
        QVERIFY(presses() > 0);
        const int before = presses();
        QVERIFY(xdotool({"keydown", "a"}));
        // The server's repeats, as xev sees them.
        QTRY_VERIFY_WITH_TIMEOUT(presses() >= before + 4, 10000);
        QVERIFY(xdotool({"keyup", "a"}));
        // The A's own, whatever of the Shifts above is still coming.
        QList<QList<QVariant>> a;
        QTRY_VERIFY_WITH_TIMEOUT((a = held(keys, 0x41), !a.isEmpty() && !a.last().at(1).toBool()), 10000);
        QCOMPARE(a, (QList<QList<QVariant>>{{0x41, true}, {0x41, false}}));
    }

    // A click that another client of the server has seen is handed on when
    // asked for, the event loop not run in between: so a window's button
    // that stops on a press knows the press's raw event is in.
    void pendingTakenAtOnce()
    {
        Platform::X11InputCapture capture;
        Platform::X11InputCapture other;
        QSignalSpy buttons(&capture, &IInputCapture::buttonEvent);
        QSignalSpy seen(&other, &IInputCapture::buttonEvent);
        QVERIFY(capture.install(IInputCapture::Device::Mouse));
        QVERIFY(other.install(IInputCapture::Device::Mouse));

        QVERIFY(xdotool({"click", "9"}));
        // Each ask is a round trip to the server, the wait for its answer.
        for (const QDeadlineTimer deadline(10000); seen.size() < 2 && !deadline.hasExpired();)
            other.takePending();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(buttons.size(), 0);
        capture.takePending();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0).at(0).value<Qt::MouseButton>(), Qt::ForwardButton);
        QCOMPARE(buttons.at(1).at(1).toBool(), false);
    }

    // What a key types on the layout does not change what it is: each comes
    // as the US key at its place, the ISO key beside Left Shift included.
    void keysByTheirPlace_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("us") << "us" << QStringList{"y", "backslash", "apostrophe"} << QList<int>{0x59, 0xDC, 0xDE};
        // z y, the umlauts, sharp s, acute, circumflex, plus, minus, hash,
        // less. A keysym on more than one key xdotool takes from the first
        // key that has it at any level: the circumflex's own key goes by its
        // keycode, as the UK backslash's.
        QTest::newRow("de") << "de"
                            << QStringList{"z", "y", "adiaeresis", "odiaeresis", "udiaeresis", "ssharp", "dead_acute",
                                           "49", "plus", "minus", "numbersign", "less"}
                            << QList<int>{0x59, 0x5A, 0xDE, 0xBA, 0xDB, 0xBD, 0xBB, 0xC0, 0xDD, 0xBF, 0xDC, 0xE2};
        // The top row's first and last, a z q w m, comma and semicolon.
        QTest::newRow("fr") << "fr"
                            << QStringList{"ampersand", "agrave", "a", "z", "q", "w", "m", "comma", "semicolon",
                                           "dead_circumflex"}
                            << QList<int>{0x31, 0x30, 0x51, 0x57, 0x41, 0x5A, 0xBA, 0x4D, 0xBC, 0xDB};
        QTest::newRow("gb") << "gb" << QStringList{"numbersign", "94", "apostrophe", "grave"}
                            << QList<int>{0xDC, 0xE2, 0xDE, 0xC0};
        // The keypad's Enter beside Return; the ABNT2 and JIS key left of
        // Right Shift (keycode 97) and the JIS Yen (132).
        QTest::newRow("keys a US keyboard lacks")
            << "us" << QStringList{"KP_Enter", "Return", "97", "132"}
            << QList<int>{Platform::NumpadEnterVirtualKey, 0x0D, Platform::AbntSlashVirtualKey, Platform::YenVirtualKey};
    }
    void keysByTheirPlace()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, codes);
        const auto restore = qScopeGuard([] { setLayout(QStringLiteral("us")); });
        QVERIFY(setLayout(layout));
        Platform::X11InputCapture capture;
        QSignalSpy keys(&capture, &IInputCapture::keyEvent);
        QVERIFY(capture.install(IInputCapture::Device::Keyboard));
        QVERIFY(xdotool(QStringList{"key"} + typed));
        QTRY_COMPARE_WITH_TIMEOUT(keys.size(), 2 * typed.size(), 10000);
        QList<int> pressed;
        for (int i = 0; i < keys.size(); i += 2)
            pressed.append(keys.at(i).at(0).toInt());
        QCOMPARE(pressed, codes);
    }
};

QTEST_GUILESS_MAIN(tst_MacroX11Capture)
#include "tst_macro_x11capture.moc"
