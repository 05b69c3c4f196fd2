// The input handler over a fake capture: keys and buttons as key ids with
// the modifiers it has seen, install and removal in any order; the keysym
// table; and the fallback for sessions without X11 on an offscreen window.

#include "keys/ids/VirtualKeyTable.h"
#include "platform/IInputCapture.h"
#include "platform/WindowInputCapture.h"
#include "platform/fake/FakeInputCapture.h"
#include "ui/macros/WindowsInputEventsHandler.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QMetaEnum>
#include <QTest>
#include <QWindow>

#include <tuple>

using DeviceKey::Id;
using NativeInputHandler::WindowsInputEventsHandler;

namespace {

QString keyName(Id key)
{
    return QString::fromLatin1(QMetaEnum::fromType<Id>().valueToKey(int(key))).remove(QStringLiteral("Key_"));
}

// "+A S" for a press of A with Shift, "-MouseLeftButton 5,6" for a release,
// "wheel" for a wheel's step.
class Recorder
{
public:
    explicit Recorder(WindowsInputEventsHandler &handler)
    {
        const auto modifiers = [](Qt::KeyboardModifiers held) {
            QString text;
            if (held & Qt::ShiftModifier)
                text += QLatin1Char('S');
            if (held & Qt::ControlModifier)
                text += QLatin1Char('C');
            if (held & Qt::AltModifier)
                text += QLatin1Char('A');
            return text.isEmpty() ? QStringLiteral("0") : text;
        };
        const auto at = [](QPoint pos) { return QStringLiteral("%1,%2").arg(pos.x()).arg(pos.y()); };
        QObject::connect(&handler, &WindowsInputEventsHandler::keyboardKeyPressed, &handler,
                         [=, this](Id key, Qt::KeyboardModifiers held) { seen << "+" + keyName(key) + " " + modifiers(held); });
        QObject::connect(&handler, &WindowsInputEventsHandler::keyboardKeyReleased, &handler,
                         [=, this](Id key, Qt::KeyboardModifiers held) { seen << "-" + keyName(key) + " " + modifiers(held); });
        QObject::connect(&handler, &WindowsInputEventsHandler::mouseButtonPressed, &handler,
                         [=, this](Id button, QPoint pos) { seen << "+" + keyName(button) + " " + at(pos); });
        QObject::connect(&handler, &WindowsInputEventsHandler::mouseButtonReleased, &handler,
                         [=, this](Id button, QPoint pos) { seen << "-" + keyName(button) + " " + at(pos); });
        QObject::connect(&handler, &WindowsInputEventsHandler::mouseWheelTurned, &handler,
                         [this] { seen << QStringLiteral("wheel"); });
    }
    QStringList seen;
};

} // namespace

class tst_MacroInput : public QObject
{
    Q_OBJECT

private slots:
    // Input as "k+a0" (virtual key 0xA0 down), "b-L" (left button up; L R M,
    // B F for the side buttons, E for a button beyond them).
    void handlerTranslates_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("warnings");
        QTest::newRow("shift A") << "k+a0 k+41 k-41 k-a0"
                                 << QStringList{"+LeftShift 0", "+A S", "-A S", "-LeftShift S"} << 0;
        QTest::newRow("one ctrl of a pair") << "k+a2 k+a3 k-a3 k+42"
                                            << QStringList{"+LeftCtrl 0", "+RightCtrl C", "-RightCtrl C", "+B 0"} << 0;
        QTest::newRow("browser refresh twice") << "k+a8 k-a8 k+a8 k-a8" << QStringList{} << 2;
        QTest::newRow("alt tab") << "k+a4 k+09" << QStringList{"+LeftAlt 0", "+Tab A"} << 0;
        QTest::newRow("windows key sets nothing") << "k+5b k+41" << QStringList{"+LeftGui 0", "+A 0"} << 0;
        QTest::newRow("repeats pass") << "k+41 k+41" << QStringList{"+A 0", "+A 0"} << 0;
        QTest::newRow("buttons") << "b+L b-L b+R b+M b+B b-B b+F b-F b+E"
                                 << QStringList{"+MouseLeftButton 5,6",  "-MouseLeftButton 5,6", "+MouseRightButton 5,6",
                                                "+MouseMiddleButton 5,6", "+MouseBackward 5,6",  "-MouseBackward 5,6",
                                                "+MouseForward 5,6",      "-MouseForward 5,6"}
                                 << 0;
        // The keypad's Enter is no Return; the ABNT2 and JIS keys are their
        // international usages.
        QTest::newRow("keys a US keyboard lacks") << "k+10d k-10d k+0d k+c1 k+17d"
                                                  << QStringList{"+NumpadEnter 0", "-NumpadEnter 0", "+Enter 0",
                                                                 "+International1 0", "+International3 0"}
                                                  << 0;
    }
    void handlerTranslates()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, expected);
        QFETCH(int, warnings);
        auto capture = std::make_shared<Platform::FakeInputCapture>();
        WindowsInputEventsHandler handler(capture);
        Recorder recorder(handler);
        handler.installKeyboardHook();
        handler.installMouseHook();
        const QHash<QChar, Qt::MouseButton> buttons{{'L', Qt::LeftButton},   {'R', Qt::RightButton},
                                                    {'M', Qt::MiddleButton}, {'B', Qt::BackButton},
                                                    {'F', Qt::ForwardButton}, {'E', Qt::ExtraButton3}};
        for (const QString &step : input.split(QLatin1Char(' '))) {
            const bool down = step.at(1) == QLatin1Char('+');
            if (step.at(0) == QLatin1Char('k'))
                capture->key(step.mid(2).toInt(nullptr, 16), down);
            else
                capture->button(buttons.value(step.at(2)), down, QPoint(5, 6));
        }
        QCOMPARE(recorder.seen, expected);
        // Unrecognized presses are counted when the keyboard goes, never named.
        if (warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Unrecognized keys pressed: %1").arg(warnings)));
        handler.uninstallKeyboardHook();
    }

    // Installs are kept, removals of nothing do nothing; the modifiers
    // survive a removal, and nothing arrives while removed.
    void installAndRemoval()
    {
        auto capture = std::make_shared<Platform::FakeInputCapture>();
        Recorder *recorder = nullptr;
        {
            WindowsInputEventsHandler handler(capture);
            Recorder seen(handler);
            recorder = &seen;
            handler.uninstallMouseHook();
            QCOMPARE(capture->removals, 0);
            handler.installKeyboardHook();
            handler.installKeyboardHook();
            QCOMPARE(capture->installs, 1);
            QVERIFY(handler.isKeyboardHookInstalled());
            QVERIFY(!handler.isMouseHookInstalled());
            capture->key(0xA1, true);
            handler.uninstallKeyboardHook();
            capture->key(0x41, true);
            handler.installKeyboardHook();
            capture->key(0x41, true);
            QCOMPARE(recorder->seen, (QStringList{"+RightShift 0", "+A S"}));

            capture->failInstall = true;
            QTest::ignoreMessage(QtWarningMsg, "Failed to install mouse hook!");
            handler.installMouseHook();
            QVERIFY(!handler.isMouseHookInstalled());
            capture->failInstall = false;
            handler.installMouseHook();
            QVERIFY(handler.isMouseHookInstalled());
        }
        // Gone with the handler.
        QVERIFY(!capture->keyboard);
        QVERIFY(!capture->mouse);
    }

    void keysyms_data()
    {
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<Id>("key");
        QTest::newRow("a") << quint32(0x61) << Id::Key_A;
        QTest::newRow("A") << quint32(0x41) << Id::Key_A;
        QTest::newRow("1") << quint32(0x31) << Id::Key_1;
        QTest::newRow("F13") << quint32(0xffca) << Id::Key_F13;
        QTest::newRow("Shift_R") << quint32(0xffe2) << Id::Key_RightShift;
        QTest::newRow("ISO_Level3_Shift") << quint32(0xfe03) << Id::Key_RightAlt;
        QTest::newRow("KP_End") << quint32(0xff9c) << Id::Key_Numpad1;
        QTest::newRow("KP_1") << quint32(0xffb1) << Id::Key_Numpad1;
        QTest::newRow("KP_Enter") << quint32(0xff8d) << Id::Key_NumpadEnter;
        QTest::newRow("Return") << quint32(0xff0d) << Id::Key_Enter;
        QTest::newRow("XF86AudioMute") << quint32(0x1008ff12) << Id::Key_Mute;
        QTest::newRow("unknown") << quint32(0x10000af) << Id::None;
    }
    void keysyms()
    {
        QFETCH(quint32, keysym);
        QFETCH(Id, key);
        const int code = Platform::virtualKeyFromKeysym(keysym);
        if (key == Id::None)
            QCOMPARE(code, 0);
        QCOMPARE(int(DeviceKey::fromVirtualKey(code)), int(key));
    }

    // Without X11 the program's own windows: each key and click once, the
    // keypad as numpad keys, a wheel's whole steps, of one notch or of its
    // parts, either way and either wheel; nothing once removed.
    void fallbackOnAnOffscreenWindow()
    {
        QWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto capture = std::make_shared<Platform::WindowInputCapture>();
        WindowsInputEventsHandler handler(capture);
        Recorder recorder(handler);
        handler.installKeyboardHook();
        handler.installMouseHook();

        QTest::keyClick(&window, Qt::Key_A);
        QTest::keyClick(&window, Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseClick(&window, Qt::BackButton, {}, QPoint(10, 20));
        QTest::mouseClick(&window, Qt::ForwardButton, {}, QPoint(10, 20));
        const QPoint global = window.mapToGlobal(QPoint(10, 20));
        const QString at = QStringLiteral("%1,%2").arg(global.x()).arg(global.y());
        const auto turn = [&](QPoint angle) {
            QWheelEvent event(QPointF(10, 20), QPointF(global), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&window, &event);
        };
        // A notch, two halves, a notch back on the tilt wheel, two at once,
        // and a third that stays short of a step.
        for (const QPoint angle : {QPoint(0, 120), QPoint(0, 60), QPoint(0, 60), QPoint(-120, 0), QPoint(0, -240),
                                   QPoint(0, 40)})
            turn(angle);
        QCOMPARE(recorder.seen,
                 (QStringList{"+A 0", "-A 0", "+Numpad1 0", "-Numpad1 0", "+NumpadEnter 0", "-NumpadEnter 0",
                              "+MouseLeftButton " + at, "-MouseLeftButton " + at, "+MouseBackward " + at,
                              "-MouseBackward " + at, "+MouseForward " + at, "-MouseForward " + at, "wheel",
                              "wheel", "wheel", "wheel", "wheel"}));

        handler.uninstallKeyboardHook();
        handler.uninstallMouseHook();
        QTest::keyClick(&window, Qt::Key_B);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 20));
        turn(QPoint(0, 120));
        QCOMPARE(recorder.seen.size(), 17);
        // The part of a step left at the removal is not a step of the next.
        handler.installMouseHook();
        turn(QPoint(0, 80));
        QCOMPARE(recorder.seen.size(), 17);
        handler.uninstallMouseHook();
    }

    // Where the platform tells a key's place (X11's and Wayland's keycodes,
    // the kernel's 8 up), the key is its place, not what it types: the
    // German z is the US Y, the key beside Left Shift the ISO key; elsewhere
    // the key typed.
    void windowKeysByPlace_data()
    {
        QTest::addColumn<bool>("places");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("places") << true
                                << QStringList{"+Y 0", "-Y 0", "+NonUsBackslash 0", "-NonUsBackslash 0",
                                               "+NumpadEnter 0", "-NumpadEnter 0"};
        QTest::newRow("keys") << false
                              << QStringList{"+Z 0", "-Z 0", "+NonUsBackslash 0", "-NonUsBackslash 0",
                                             "+NumpadEnter 0", "-NumpadEnter 0"};
    }
    void windowKeysByPlace()
    {
        QFETCH(bool, places);
        QFETCH(QStringList, expected);
        QWindow window;
        auto capture = std::make_shared<Platform::WindowInputCapture>(places);
        WindowsInputEventsHandler handler(capture);
        Recorder recorder(handler);
        handler.installKeyboardHook();
        // z at the US Y's place (keycode 29), less at the ISO key's (94), the
        // keypad's Enter at its own (104).
        for (const auto &[key, text, code] : {std::tuple{Qt::Key_Z, u"z", 29}, std::tuple{Qt::Key_Less, u"<", 94},
                                              std::tuple{Qt::Key_Enter, u"\r", 104}}) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, Qt::NoModifier, quint32(code), 0, 0, QString::fromUtf16(text));
                QCoreApplication::sendEvent(&window, &event);
            }
        }
        QCOMPARE(recorder.seen, expected);
        handler.uninstallKeyboardHook();
    }

    // A held key on Wayland: the client makes the repeats, as release and
    // press pairs marked as repeats between the key's own press and
    // release. The recording takes the key's own two.
    void heldKeyIsOnePressAndOneRelease()
    {
        QWindow window;
        auto capture = std::make_shared<Platform::WindowInputCapture>(true);
        WindowsInputEventsHandler handler(capture);
        Recorder recorder(handler);
        handler.installKeyboardHook();
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, 38, 0, 0, QStringLiteral("a"), repeat);
            QCoreApplication::sendEvent(&window, &event);
        };
        send(QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 4; ++repeat) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        QCOMPARE(recorder.seen, (QStringList{"+A 0", "-A 0"}));
        handler.uninstallKeyboardHook();
    }
};

QTEST_MAIN(tst_MacroInput)
#include "tst_macro_input.moc"
