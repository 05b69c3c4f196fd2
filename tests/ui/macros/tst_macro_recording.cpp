// The recording model with a fake input capture and a test clock, over a
// real macros subproperty: delays by mode, repeats and unmatched releases,
// the stopping click, the event and time limits, the press-only view, and
// the mended faults: a device or macro change mid-recording saves first, a
// stop without a macro still ends the capture, keys held before a start
// record again, the trailing press goes only with the button's own stop
// and is that click's even where the capture still held it, edits reach
// the profile once and never while recording.

#include "MacroModelsBench.h"

#include "services/notifications/ToastNotifications.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/macros/MacroRecordingModel.h"

#include "common/LogCapture.h"
#include "keys/ids/HidKeyTable.h"
#include "keys/names/KeyNames.h"
#include "platform/IInputCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <linux/input-event-codes.h>

using namespace MacroUiTest;
using MacrosTest::click;
using MacrosTest::press;
using MacrosTest::release;
namespace DelayMode = Ui::Macros::DelayMode;
using Ui::Macros::MacroRecordingModel;
namespace MacrosDevices = Ui::Macros::MacrosDevices;

namespace {

constexpr int VkA = 0x41;
constexpr int VkB = 0x42;
constexpr int VkC = 0x43;

QString missedKeys(int count)
{
    return QStringLiteral("Some of the keys you pressed cannot be recorded and are not in the macro. Left out: %1.")
        .arg(count);
}

// The kernel's key of each keyboard-page usage a macro may send (its HID
// input table): where the played key lands on the PC.
int kernelKeyOfUsage(int usage)
{
    static const QHash<int, int> keys = [] {
        QHash<int, int> table{
            {0x28, KEY_ENTER}, {0x29, KEY_ESC}, {0x2A, KEY_BACKSPACE}, {0x2B, KEY_TAB}, {0x2C, KEY_SPACE},
            {0x2D, KEY_MINUS}, {0x2E, KEY_EQUAL}, {0x2F, KEY_LEFTBRACE}, {0x30, KEY_RIGHTBRACE},
            {0x31, KEY_BACKSLASH}, {0x32, KEY_BACKSLASH}, {0x33, KEY_SEMICOLON}, {0x34, KEY_APOSTROPHE},
            {0x35, KEY_GRAVE}, {0x36, KEY_COMMA}, {0x37, KEY_DOT}, {0x38, KEY_SLASH}, {0x39, KEY_CAPSLOCK},
            {0x44, KEY_F11}, {0x45, KEY_F12}, {0x46, KEY_SYSRQ}, {0x47, KEY_SCROLLLOCK}, {0x48, KEY_PAUSE},
            {0x49, KEY_INSERT}, {0x4A, KEY_HOME}, {0x4B, KEY_PAGEUP}, {0x4C, KEY_DELETE}, {0x4D, KEY_END},
            {0x4E, KEY_PAGEDOWN}, {0x4F, KEY_RIGHT}, {0x50, KEY_LEFT}, {0x51, KEY_DOWN}, {0x52, KEY_UP},
            {0x53, KEY_NUMLOCK}, {0x54, KEY_KPSLASH}, {0x55, KEY_KPASTERISK}, {0x56, KEY_KPMINUS},
            {0x57, KEY_KPPLUS}, {0x58, KEY_KPENTER}, {0x59, KEY_KP1}, {0x5A, KEY_KP2}, {0x5B, KEY_KP3},
            {0x5C, KEY_KP4}, {0x5D, KEY_KP5}, {0x5E, KEY_KP6}, {0x5F, KEY_KP7}, {0x60, KEY_KP8},
            {0x61, KEY_KP9}, {0x62, KEY_KP0}, {0x63, KEY_KPDOT}, {0x64, KEY_102ND}, {0x65, KEY_COMPOSE},
            {0x78, KEY_STOP}, {0x7F, KEY_MUTE}, {0x80, KEY_VOLUMEUP}, {0x81, KEY_VOLUMEDOWN},
            {0x85, KEY_KPCOMMA}, {0x87, KEY_RO}, {0x89, KEY_YEN}, {0xE0, KEY_LEFTCTRL}, {0xE1, KEY_LEFTSHIFT},
            {0xE2, KEY_LEFTALT}, {0xE3, KEY_LEFTMETA}, {0xE4, KEY_RIGHTCTRL}, {0xE5, KEY_RIGHTSHIFT},
            {0xE6, KEY_RIGHTALT}, {0xE7, KEY_RIGHTMETA},
        };
        const int letters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                               KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                               KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
        for (int i = 0; i < 26; ++i)
            table.insert(0x04 + i, letters[i]);
        for (int i = 0; i < 10; ++i)
            table.insert(0x1E + i, KEY_1 + i); // 1 to 9, then 0
        for (int i = 0; i < 10; ++i)
            table.insert(0x3A + i, KEY_F1 + i);
        for (int i = 0; i < 12; ++i)
            table.insert(0x68 + i, KEY_F13 + i);
        return table;
    }();
    return keys.value(usage, -1);
}

// The places of a full-size ISO keyboard, with the ABNT2 and JIS keyboards'
// key left of Right Shift and the JIS Yen.
QList<int> isoKeyboard()
{
    QList<int> codes;
    for (const auto &[first, last] : {std::pair{KEY_ESC, KEY_KPDOT}, std::pair{KEY_102ND, KEY_RO},
                                      std::pair{KEY_KPENTER, KEY_RIGHTALT}, std::pair{KEY_HOME, KEY_DELETE},
                                      std::pair{KEY_PAUSE, KEY_PAUSE}, std::pair{KEY_YEN, KEY_COMPOSE}}) {
        for (int code = first; code <= last; ++code)
            codes.append(code);
    }
    return codes;
}

struct RecordingBench : Bench
{
    explicit RecordingBench(const QString &model = QStringLiteral("Kestrel"))
        : Bench(model)
    {
        auto owned = std::make_unique<TestClock>();
        clock = owned.get();
        recording.setClock(std::move(owned));
        recording.setProfileController(apc);
        sub()->createMacro();
        macro = sub()->macroId(0);
        recording.setSelectedMacroId(macro);
    }

    QStringList saved() const { return texts(sub()->macroEvents(macro)); }
    QStringList shown() { return texts(recording.macroEventsModel()->events()); }
    QString lastToast() const { return toasts->toastsCount() ? toasts->toast(0).message : QString(); }

    std::shared_ptr<ToastNotifications::ToastNotificationsManager> toasts =
        std::make_shared<ToastNotifications::ToastNotificationsManager>();
    MacroRecordingModel recording{toasts, input};
    TestClock *clock = nullptr;
    QUuid macro;
};

} // namespace

class tst_MacroRecording : public QObject
{
    Q_OBJECT

private slots:
    // The stopping click's press reaches the model before the button; its
    // gap stays on the event before it. With the keyboard alone it is not seen.
    void delaysAndTheStoppingClick_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << int(MacrosDevices::All) << QStringList{"A+ 80", "A- 300", "B+ 500"};
        QTest::newRow("keyboard") << int(MacrosDevices::Keyboard) << QStringList{"A+ 80", "A- 300", "B+ 0"};
    }
    void delaysAndTheStoppingClick()
    {
        QFETCH(int, device);
        QFETCH(QStringList, expected);
        RecordingBench bench;
        bench.recording.setRecordingDevice(Ui::Macros::MacrosDevicesEnum(device));
        QSignalSpy started(&bench.recording, &MacroRecordingModel::recordingStarted);
        QSignalSpy finished(&bench.recording, &MacroRecordingModel::recordingFinished);
        bench.recording.startRecording();
        QVERIFY(bench.recording.recordingActive());
        QCOMPARE(started.size(), 1);
        QCOMPARE(bench.capture->mouse, device == int(MacrosDevices::All));

        bench.clock->advance(120ms);
        bench.capture->key(VkA, true);
        bench.clock->advance(80ms);
        bench.capture->key(VkA, false);
        bench.clock->advance(300ms);
        bench.capture->key(VkB, true);
        bench.clock->advance(500ms);
        bench.capture->button(Qt::LeftButton, true);
        // Unsaved while it runs.
        QVERIFY(bench.saved().isEmpty());
        bench.recording.stopRecording();

        QCOMPARE(bench.saved(), expected);
        QCOMPARE(bench.shown(), expected);
        QVERIFY(!bench.recording.recordingActive());
        QCOMPARE(finished.size(), 1);
        QVERIFY(!bench.capture->keyboard);
        QVERIFY(!bench.capture->mouse);
        // After the stop nothing is recorded.
        bench.capture->key(VkA, true);
        QCOMPARE(bench.saved(), expected);
    }

    void delayModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("custom") << int(DelayMode::Custom) << QStringList{"A+ 50", "A- 50", "B+ 50", "B- 0"};
        QTest::newRow("none") << int(DelayMode::None) << QStringList{"A+ 0", "A- 0", "B+ 0", "B- 0"};
    }
    void delayModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        RecordingBench bench;
        QSignalSpy delays(&bench.recording, &MacroRecordingModel::customDelayChanged);
        QSignalSpy modes(&bench.recording, &MacroRecordingModel::delayModeChanged);
        bench.recording.setCustomDelay(50);
        bench.recording.setDelayMode(DelayMode::Record);
        QCOMPARE(delays.size(), 0);
        QCOMPARE(modes.size(), 0);
        bench.recording.setDelayMode(Ui::Macros::DelayModeEnum(mode));
        bench.recording.startRecording();
        const int limitsAtStart = bench.clock->limitStarts;
        for (const int key : {VkA, VkB}) {
            bench.clock->advance(700ms);
            bench.capture->tap(key);
        }
        // The limit counts from the start: input does not move it.
        QCOMPARE(bench.clock->limitStarts, limitsAtStart);
        bench.recording.stopRecording();
        QCOMPARE(bench.saved(), expected);
    }

    // An event's delay and the custom delay are kept as the device holds
    // them, within 0 to an hour: the field shows what plays.
    void delaysAsTheDeviceHoldsThem_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("held");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("9999") << 9999 << 9999;
        QTest::newRow("10000") << 10000 << 10000;
        QTest::newRow("16380, the last exact") << 16380 << 16380;
        QTest::newRow("16385, half rounds down") << 16385 << 16380;
        QTest::newRow("65537") << 65537 << 65540;
        QTest::newRow("70001") << 70001 << 70000;
        QTest::newRow("70006") << 70006 << 70010;
        QTest::newRow("999999") << 999999 << 1000000;
        QTest::newRow("3599501, to the longest") << 3599501 << 3600000;
        QTest::newRow("3600000, the longest") << 3600000 << 3600000;
        QTest::newRow("beyond the longest") << 9999999 << 3600000;
        QTest::newRow("negative") << -5 << 0;
    }
    void delaysAsTheDeviceHoldsThem()
    {
        QFETCH(int, typed);
        QFETCH(int, held);
        RecordingBench bench;
        bench.sub()->setMacroEvents(bench.macro, {press(Id::Key_A, 10), release(Id::Key_A, 0)});
        Ui::Macros::MacroEventsListModel *events = bench.recording.macroEventsModel();
        events->updateEventDelay(0, typed);
        QCOMPARE(events->index(0).data(Ui::Macros::MacroEventsListModel::DelayRole).toLongLong(), held);
        QCOMPARE(bench.saved(), (QStringList{QStringLiteral("A+ %1").arg(held), "A- 0"}));

        QSignalSpy delays(&bench.recording, &MacroRecordingModel::customDelayChanged);
        bench.recording.setCustomDelay(qulonglong(typed));
        QCOMPARE(bench.recording.customDelay(), qulonglong(held));
        QCOMPARE(delays.size(), 1);
        QCOMPARE(delays.first().first().toInt(), held);
        // Set again, the held value changes nothing.
        bench.recording.setCustomDelay(qulonglong(typed));
        QCOMPARE(delays.size(), 1);

        // Recorded with it, and so for a measured gap.
        bench.recording.setDelayMode(DelayMode::Custom);
        bench.recording.startRecording();
        bench.capture->tap(VkB);
        bench.recording.stopRecording();
        QCOMPARE(bench.saved(), (QStringList{QStringLiteral("A+ %1").arg(held), QStringLiteral("A- %1").arg(held),
                                             QStringLiteral("B+ %1").arg(held), "B- 0"}));
        bench.recording.setDelayMode(DelayMode::Record);
        bench.recording.startRecording();
        bench.clock->advance(std::chrono::milliseconds(std::max(typed, 0)));
        bench.capture->tap(VkC);
        bench.recording.stopRecording();
        QCOMPARE(bench.saved().value(3), QStringLiteral("B- %1").arg(held));
    }

    // The old last event takes the gap to the first new one.
    void continueRecording()
    {
        RecordingBench bench;
        bench.sub()->setMacroEvents(bench.macro, {press(Id::Key_C, 10), release(Id::Key_C, 0)});
        QCOMPARE(bench.shown(), (QStringList{"C+ 10", "C- 0"}));
        bench.recording.startRecording();
        bench.clock->advance(2s);
        bench.capture->tap(VkA);
        bench.recording.stopRecording();
        QCOMPARE(bench.saved(), (QStringList{"C+ 10", "C- 2000", "A+ 0", "A- 0"}));
    }

    // One press however often it repeats; a release without its press and a
    // key without a keyboard usage are dropped, the latter only counted: the
    // log names no key the user pressed, at any level. The window says that
    // keys are missing, and names none either.
    void inputThatIsDropped()
    {
        RecordingBench bench;
        LogCapture log({QStringLiteral("ui.macro.recording_model"), QStringLiteral("ui.macro.win_input_handler")}, true);
        bench.recording.setDelayMode(DelayMode::None);
        bench.recording.setRecordingDevice(MacrosDevices::All);
        bench.recording.startRecording();
        bench.capture->key(VkB, false);
        bench.capture->key(VkA, true);
        bench.capture->key(VkA, true);
        bench.capture->key(VkA, false);
        bench.capture->tap(0xB3); // play/pause
        bench.capture->tap(0xB0); // next track
        bench.capture->tap(0xB3);
        bench.capture->tap(0xAD);
        bench.capture->tap(0xA8); // browser refresh: no key of ours
        bench.capture->button(Qt::RightButton, false);
        bench.capture->button(Qt::RightButton, true);
        bench.capture->button(Qt::RightButton, true);
        bench.capture->button(Qt::RightButton, false);
        bench.capture->button(Qt::LeftButton, true); // the stop's
        bench.recording.stopRecording();
        QCOMPARE(bench.saved(), (QStringList{"A+ 0", "A- 0", "Mute+ 0", "Mute- 0", "RMB+ 0", "RMB- 0"}));
        const QStringList lines = log.lines();
        QVERIFY2(lines.contains("ui.macro.recording_model: Keys without a keyboard usage not recorded: 3"),
                 qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains("ui.macro.win_input_handler: Unrecognized keys pressed: 1"), qPrintable(lines.join(u'\n')));
        for (const QString &line : lines) {
            for (const char *named : {"Key_", "PlayPause", "Track", "Mute", "168", "0xa8", "VK_CODE"})
                QVERIFY2(!line.contains(QLatin1String(named), Qt::CaseInsensitive), qPrintable(line));
        }
        QCOMPARE(bench.toasts->toastsCount(), 1);
        QCOMPARE(bench.lastToast(), missedKeys(4));

        // Counted anew for each recording: none this time, no line, no toast.
        log.clear();
        bench.recording.startRecording();
        bench.capture->tap(VkA);
        bench.recording.stopRecording();
        QVERIFY2(log.lines().filter("not recorded").isEmpty() && log.lines().filter("Unrecognized").isEmpty(),
                 qPrintable(log.lines().join(u'\n')));
        QCOMPARE(bench.toasts->toastsCount(), 1);
    }

    // Either kind alone is said, also when the recording ends by itself;
    // a key pressed outside a recording is not.
    void missedKeysSaid_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("byLimit");
        QTest::newRow("no keyboard usage, stopped") << 0xB3 << false;
        QTest::newRow("none of ours, stopped") << 0xA8 << false;
        QTest::newRow("none of ours, time limit") << 0xA8 << true;
    }
    void missedKeysSaid()
    {
        QFETCH(int, code);
        QFETCH(bool, byLimit);
        RecordingBench bench;
        LogCapture log({QStringLiteral("ui.macro.recording_model"), QStringLiteral("ui.macro.win_input_handler")}, true);
        bench.capture->keyboard = true;
        bench.capture->tap(0xA8);
        bench.capture->keyboard = false;
        bench.recording.startRecording();
        bench.capture->tap(code);
        bench.capture->tap(VkA);
        if (byLimit)
            bench.clock->runOut();
        else
            bench.recording.stopRecording();
        QCOMPARE(bench.saved(), (QStringList{"A+ 0", "A- 0"}));
        QStringList toasts;
        for (int row = 0; row < bench.toasts->toastsCount(); ++row)
            toasts.append(bench.toasts->toast(row).message);
        QVERIFY2(toasts.count(missedKeys(1)) == 1, qPrintable(toasts.join(u'\n')));
        QCOMPARE(toasts.size(), byLimit ? 2 : 1);
    }

    // The wheel is no event of a macro: its steps are said with the keys
    // left out, in the one toast, and the gap they fell in stays the user's
    // on the event before them. A recording without the mouse sees none.
    void wheelStepsSaid_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("unknownKeys");
        QTest::addColumn<QString>("toast");
        QTest::newRow("wheel alone")
            << int(MacrosDevices::All) << 0
            << "The mouse wheel cannot be recorded: its steps are not in the macro. Left out: 4.";
        QTest::newRow("wheel and a key") << int(MacrosDevices::All) << 1
                                         << "Some of the keys you pressed and the mouse wheel cannot be recorded and "
                                            "are not in the macro. Keys left out: 1, wheel steps: 4.";
        QTest::newRow("keyboard alone") << int(MacrosDevices::Keyboard) << 1 << missedKeys(1);
    }
    void wheelStepsSaid()
    {
        QFETCH(int, device);
        QFETCH(int, unknownKeys);
        QFETCH(QString, toast);
        RecordingBench bench;
        bench.recording.setRecordingDevice(Ui::Macros::MacrosDevicesEnum(device));
        bench.recording.startRecording();
        bench.capture->button(Qt::RightButton, true);
        bench.capture->tap(VkA);
        bench.clock->advance(1000ms);
        bench.capture->wheel(4);
        for (int key = 0; key < unknownKeys; ++key)
            bench.capture->tap(0xA8);
        bench.clock->advance(1560ms);
        bench.capture->button(Qt::RightButton, false);
        bench.capture->tap(VkB);
        bench.recording.stopRecording();
        const QStringList recorded = device == int(MacrosDevices::Keyboard)
                                         ? QStringList{"A+ 0", "A- 2560", "B+ 0", "B- 0"}
                                         : QStringList{"RMB+ 0", "A+ 0", "A- 2560", "RMB- 0", "B+ 0", "B- 0"};
        QCOMPARE(bench.saved(), recorded);
        QCOMPARE(bench.toasts->toastsCount(), 1);
        QCOMPARE(bench.lastToast(), toast);

        // Counted anew: a recording without a step says nothing.
        bench.recording.startRecording();
        bench.capture->tap(VkC);
        bench.recording.stopRecording();
        QCOMPARE(bench.toasts->toastsCount(), 1);
    }

    // A key comes as the key at its place on the device: the PC's key left
    // of Enter is the ISO and JIS keyboards' NonUsTilde, the ANSI one's
    // Backslash; the ISO key beside Left Shift is recorded on each.
    void keysAtTheirPlaceOnTheDevice_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("expected");
        const QStringList ansi{"Backslash+ 0", "Backslash- 0", "NonUsBackslash+ 0", "NonUsBackslash- 0"};
        const QStringList iso{"NonUsTilde+ 0", "NonUsTilde- 0", "NonUsBackslash+ 0", "NonUsBackslash- 0"};
        QTest::newRow("ANSI") << 0 << ansi;
        QTest::newRow("unreported") << -1 << ansi;
        QTest::newRow("ISO") << 1 << iso;
        QTest::newRow("JIS") << 2 << iso;
    }
    void keysAtTheirPlaceOnTheDevice()
    {
        QFETCH(int, layout);
        QFETCH(QStringList, expected);
        RecordingBench bench;
        bench.recording.setPhysicalLayout(layout);
        bench.recording.setDelayMode(DelayMode::None);
        bench.recording.startRecording();
        bench.capture->tap(0xDC);
        bench.capture->tap(0xE2);
        bench.recording.stopRecording();
        QCOMPARE(bench.saved(), expected);
        QCOMPARE(bench.toasts->toastsCount(), 0);
    }

    // Every place the PC's keyboard tells, through the recorder to the usage
    // the ISO Kestrel plays, comes back to the PC at the same place; the
    // media keys, which have no keyboard usage, are left out and said, and
    // the media Stop is the keyboard's Stop, as the virtual-key table has it.
    // Every place of a full-size ISO keyboard is recorded.
    void everyPlaceComesBackToItself_data()
    {
        QTest::addColumn<int>("code");
        const QList<int> iso = isoKeyboard();
        for (const int code : iso)
            QTest::addRow("key %d", code) << code;
        for (int code = 0; code < 0x300; ++code) {
            if (!iso.contains(code) && Platform::virtualKeyFromKeyPosition(code) != 0)
                QTest::addRow("other key %d", code) << code;
        }
    }
    void everyPlaceComesBackToItself()
    {
        QFETCH(int, code);
        const QList<int> leftOut{KEY_BACK,    KEY_FORWARD, KEY_NEXTSONG, KEY_PLAYPAUSE,
                                 KEY_PREVIOUSSONG, KEY_REFRESH, KEY_PLAYCD,  KEY_PAUSECD};
        const int virtualKey = Platform::virtualKeyFromKeyPosition(code);
        QVERIFY(virtualKey != 0);
        RecordingBench bench;
        bench.recording.setPhysicalLayout(int(DeviceProtocol::DeviceLayout::PhysicalLayout::ISO));
        bench.recording.setDelayMode(DelayMode::None);
        bench.recording.startRecording();
        bench.capture->tap(virtualKey);
        bench.recording.stopRecording();
        const Profiles::Macros::MacroEvents events = bench.sub()->macroEvents(bench.macro);
        if (leftOut.contains(code)) {
            QVERIFY2(events.isEmpty(), qPrintable(bench.saved().join(u' ')));
            QCOMPARE(bench.lastToast(), missedKeys(1));
            return;
        }
        QCOMPARE(events.size(), 2);
        const std::optional<HidKey::KeypadPageId> usage = DeviceKey::toHidKey(*events.at(0).key());
        QVERIFY2(usage, qPrintable(bench.saved().join(u' ')));
        QCOMPARE(kernelKeyOfUsage(int(*usage)), code == KEY_STOPCD ? KEY_STOP : code);
        QCOMPARE(bench.toasts->toastsCount(), 0);
    }

    void mouseAloneSeesNoKeys()
    {
        RecordingBench bench;
        bench.recording.setRecordingDevice(MacrosDevices::Mouse);
        bench.recording.startRecording();
        QVERIFY(!bench.capture->keyboard);
        bench.capture->tap(VkA);
        bench.capture->button(Qt::LeftButton, true);
        bench.capture->button(Qt::LeftButton, false);
        bench.capture->button(Qt::LeftButton, true); // the stop's
        bench.recording.stopRecording();
        QCOMPARE(bench.saved(), (QStringList{"LMB+ 0", "LMB- 0"}));
    }

    // The event that reaches the maximum stays; the recording stops, saved,
    // with a toast that stays until closed. Input past a lowered maximum is
    // dropped.
    void eventLimit()
    {
        RecordingBench bench(QStringLiteral("Tiny"));
        bench.recording.setDelayMode(DelayMode::None);
        QSignalSpy finished(&bench.recording, &MacroRecordingModel::recordingFinished);
        bench.recording.startRecording();
        bench.capture->tap(VkA);
        bench.capture->tap(VkB);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!bench.capture->keyboard);
        QCOMPARE(bench.saved(), (QStringList{"A+ 0", "A- 0", "B+ 0", "B- 0"}));
        QCOMPARE(bench.lastToast(), QStringLiteral("You reach the limit. Maximum events recorded."));
        QCOMPARE(bench.toasts->toast(0).expiration, ToastNotifications::ExpirationPolicy::Never);
        QCOMPARE(bench.toasts->toast(0).type, ToastNotifications::ToastType::Warning);

        RecordingBench lowered;
        lowered.recording.setDelayMode(DelayMode::None);
        lowered.recording.startRecording();
        lowered.capture->key(VkA, true);
        lowered.recording.macroEventsModel()->setMaxEventsCount(1);
        QTest::ignoreMessage(QtWarningMsg, "Event dropped: maximum of events reached");
        lowered.capture->key(VkA, false);
        lowered.recording.stopRecording();
        QCOMPARE(lowered.saved(), QStringList{"A+ 0"});

        // The stop's press, still held by the capture, reaches the maximum:
        // the recording ends there, once, the press kept as any other.
        RecordingBench full(QStringLiteral("Tiny"));
        full.recording.setDelayMode(DelayMode::None);
        full.recording.setRecordingDevice(MacrosDevices::All);
        QSignalSpy fullFinished(&full.recording, &MacroRecordingModel::recordingFinished);
        full.recording.startRecording();
        full.capture->tap(VkA);
        full.capture->key(VkB, true);
        full.capture->queueButton(Qt::LeftButton, true);
        full.recording.stopRecording();
        QCOMPARE(fullFinished.size(), 1);
        QCOMPARE(full.saved(), (QStringList{"A+ 0", "A- 0", "B+ 0", "LMB+ 0"}));
        QCOMPARE(full.lastToast(), QStringLiteral("You reach the limit. Maximum events recorded."));
    }

    // Each measured delay restarts the hour; when it runs out the recording
    // stops, saved, with its toast.
    void timeLimit()
    {
        RecordingBench bench;
        bench.recording.startRecording();
        QCOMPARE(bench.clock->lastLimit, 3600000ms);
        const int starts = bench.clock->limitStarts;
        bench.capture->key(VkA, true);
        QCOMPARE(bench.clock->limitStarts, starts + 1);
        bench.clock->runOut();
        QVERIFY(!bench.recording.recordingActive());
        QVERIFY(!bench.capture->keyboard);
        QCOMPARE(bench.saved(), QStringList{"A+ 0"});
        QCOMPARE(bench.lastToast(), QStringLiteral("The recording is stopped and saved due to the recording time limit."));
    }

    void pressOnlyView()
    {
        RecordingBench bench;
        bench.sub()->setMacroEvents(bench.macro, {press(Id::Key_A), release(Id::Key_A), press(Id::Key_B)});
        QSortFilterProxyModel *filtered = bench.recording.filteredMacroEventsModel();
        QCOMPARE(filtered->rowCount(), 3);
        QSignalSpy changed(&bench.recording, &MacroRecordingModel::showPressMacroEventsOnlyChanged);
        bench.recording.toggleShowPressMacroEventsOnly();
        QVERIFY(bench.recording.showPressMacroEventsOnly());
        QCOMPARE(filtered->rowCount(), 2);
        QCOMPARE(filtered->index(1, 0).data(Ui::Macros::MacroEventsListModel::KeyRole).toString(),
                 DeviceKey::name(Id::Key_B));
        bench.recording.toggleShowPressMacroEventsOnly();
        QCOMPARE(filtered->rowCount(), 3);
        QCOMPARE(changed.size(), 2);
    }

    // Another macro, another device or none: what was recorded is saved into
    // the macro it was recorded for before the model moves on.
    void changesMidRecordingSaveFirst_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("other macro") << "macro";
        QTest::newRow("other device") << "device";
        QTest::newRow("unplugged") << "unplug";
        QTest::newRow("profile replaced") << "profile";
    }
    void changesMidRecordingSaveFirst()
    {
        QFETCH(QString, change);
        RecordingBench bench;
        bench.sub()->createMacro();
        const QUuid other = bench.sub()->macroId(1);
        auto secondProtocol = std::make_shared<Fakes::FakeProtocol>(MacrosTest::manifest(QStringLiteral("Tiny"), std::pair{2, 4}));
        secondProtocol->setSerialNumber(QStringLiteral("SN-2"));
        const DeviceControllerPtr second = DeviceController::create(secondProtocol);
        QSignalSpy finished(&bench.recording, &MacroRecordingModel::recordingFinished);
        bench.recording.setDelayMode(DelayMode::None);
        bench.recording.startRecording();
        bench.capture->tap(VkA);
        if (change == QLatin1String("macro"))
            bench.recording.setSelectedMacroId(other);
        else if (change == QLatin1String("device"))
            bench.recording.setProfileController(
                std::make_shared<Profiles::ActiveProfileController>(second, bench.collection.manager));
        else if (change == QLatin1String("unplug"))
            bench.recording.setProfileController(nullptr);
        else
            bench.collection.manager->activate(bench.collection.create(QStringLiteral("Other")));
        QCOMPARE(finished.size(), 1);
        QVERIFY(!bench.recording.recordingActive());
        QVERIFY(!bench.capture->keyboard);
        QCOMPARE(bench.saved(), (QStringList{"A+ 0", "A- 0"}));
        bench.capture->tap(VkB);
        QCOMPARE(bench.saved(), (QStringList{"A+ 0", "A- 0"}));
    }

    // The limit judges the events of a macro of its own device: a macro of
    // ten events over its device going and coming back, another device of
    // a smaller limit and a profile without it warns of nothing; a macro
    // beyond its own device's limit still does.
    void limitOfTheMacrosOwnDevice()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Exceeded maximum allowed macro events")));
        RecordingBench bench;
        Ui::Macros::MacroEventsListModel *events = bench.recording.macroEventsModel();
        QList<DeviceProtocol::Macros::Event> ten;
        for (const Id key : {Id::Key_H, Id::Key_E, Id::Key_L, Id::Key_L, Id::Key_O})
            ten << press(key) << release(key);
        bench.sub()->setMacroEvents(bench.macro, ten);
        QCOMPARE(events->events().size(), 10);
        QVERIFY(!events->maxEventsCountReached());

        // Home or quit: no device, nothing to record into and no macro shown.
        bench.recording.setProfileController(nullptr);
        QVERIFY(events->maxEventsCountReached());
        QVERIFY(events->events().isEmpty());
        bench.recording.setProfileController(bench.apc);
        QCOMPARE(events->events(), ten);
        QVERIFY(!events->maxEventsCountReached());

        auto tinyProtocol = std::make_shared<Fakes::FakeProtocol>(MacrosTest::manifest(QStringLiteral("Tiny"), std::pair{2, 4}));
        tinyProtocol->setSerialNumber(QStringLiteral("SN-2"));
        const DeviceControllerPtr tiny = DeviceController::create(tinyProtocol);
        bench.recording.setProfileController(std::make_shared<Profiles::ActiveProfileController>(tiny, bench.collection.manager));
        QVERIFY(events->events().isEmpty());
        QVERIFY(!events->maxEventsCountReached());
        const auto tinySub = bench.collection.sub(bench.collection.first(), tiny);
        tinySub->createMacro();
        tinySub->setMacroEvents(tinySub->macroId(0), ten.mid(0, 6));
        QTest::ignoreMessage(QtWarningMsg, "Exceeded maximum allowed macro events. Max: 4 Actual: 6");
        bench.recording.setSelectedMacroId(tinySub->macroId(0));
        QVERIFY(events->maxEventsCountReached());

        bench.recording.setProfileController(bench.apc);
        bench.recording.setSelectedMacroId(bench.macro);
        QCOMPARE(events->events(), ten);
        // A copy of the profile holds its own copy of the macro; this one none.
        const Global::ProfileId other = bench.collection.create(QStringLiteral("Other"));
        bench.collection.sub(other, bench.device)->removeAllMacros();
        bench.collection.manager->activate(other);
        QVERIFY(events->events().isEmpty());
        QVERIFY(!events->maxEventsCountReached());
        // Nothing of the emptying was written back.
        QCOMPARE(bench.sub()->macroEvents(bench.macro), ten);
        QCOMPARE(tinySub->macroEvents(tinySub->macroId(0)).size(), 6);
    }

    // Without a macro: the capture still goes and the stop is announced;
    // edits only warn.
    void stopWithoutAMacro()
    {
        Bench bench;
        auto toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
        MacroRecordingModel recording(toasts, bench.input);
        QSignalSpy finished(&recording, &MacroRecordingModel::recordingFinished);
        recording.startRecording();
        QVERIFY(bench.capture->keyboard);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Recording not saved: no macro")));
        recording.stopRecording();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!bench.capture->keyboard);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Event list edit not saved")));
        recording.macroEventsModel()->appendEvent(press(Id::Key_A));
        QTest::ignoreMessage(QtWarningMsg, "Stopping inactive recording.");
        recording.stopRecording();
        QCOMPARE(finished.size(), 1);
    }

    // A key whose release a stop cut off records again in the next one.
    void heldKeysForgottenAtStart()
    {
        RecordingBench bench;
        bench.recording.setDelayMode(DelayMode::None);
        bench.recording.startRecording();
        bench.capture->key(VkA, true);
        bench.recording.stopRecording();
        bench.recording.startRecording();
        bench.capture->key(VkA, true);
        bench.recording.stopRecording();
        QCOMPARE(bench.saved(), (QStringList{"A+ 0", "A+ 0"}));
    }

    // The last press goes only when it is this recording's, the mouse was
    // captured and the stop is the button's.
    // Clicks as "L+" (left press), "R-" (right release); "~L+" one the
    // capture has not handed on yet.
    void trailingPress_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<bool>("buttonStop");
        QTest::addColumn<QStringList>("expected");
        // The gap up to the removed press stays on the row before it.
        QTest::newRow("button stop") << int(MacrosDevices::All) << "L+" << true << QStringList{"LMB+ 0"};
        // The capture may see the release before the button does.
        QTest::newRow("button stop, its release seen") << int(MacrosDevices::All) << "L+ L-" << true
                                                       << QStringList{"LMB+ 0"};
        QTest::newRow("a click before the button's press") << int(MacrosDevices::All) << "L+ L- L+" << true
                                                           << QStringList{"LMB+ 0", "LMB+ 0", "LMB- 0"};
        // A left-handed mouse's: the capture tells the buttons unswapped.
        QTest::newRow("button stop by the right") << int(MacrosDevices::All) << "R+ R-" << true
                                                  << QStringList{"LMB+ 0"};
        QTest::newRow("a click of another button before") << int(MacrosDevices::All) << "R+ L+ L-" << true
                                                          << QStringList{"LMB+ 0", "RMB+ 0"};
        // The button saw its click before the capture did: the click it
        // still holds goes, the user's last one stays.
        QTest::newRow("button stop not yet handed on") << int(MacrosDevices::All) << "R+ R- ~L+" << true
                                                       << QStringList{"LMB+ 0", "RMB+ 0", "RMB- 0"};
        QTest::newRow("button stop and its release not yet handed on")
            << int(MacrosDevices::All) << "L+ L- ~L+ ~L-" << true << QStringList{"LMB+ 0", "LMB+ 0", "LMB- 0"};
        QTest::newRow("earlier recording's press") << int(MacrosDevices::All) << "" << true << QStringList{"LMB+ 5"};
        QTest::newRow("keyboard only") << int(MacrosDevices::Keyboard) << "" << true << QStringList{"LMB+ 5"};
        QTest::newRow("stopped by a lock") << int(MacrosDevices::All) << "L+" << false
                                           << QStringList{"LMB+ 0", "LMB+ 0"};
        QTest::newRow("stopped by a lock after a click") << int(MacrosDevices::All) << "L+ L-" << false
                                                         << QStringList{"LMB+ 0", "LMB+ 0", "LMB- 0"};
    }
    void trailingPress()
    {
        QFETCH(int, device);
        QFETCH(QString, clicks);
        QFETCH(bool, buttonStop);
        QFETCH(QStringList, expected);
        RecordingBench bench;
        bench.recording.setDelayMode(DelayMode::None);
        bench.sub()->setMacroEvents(bench.macro, {click(Id::Key_MouseLeftButton, 5)});
        bench.recording.setRecordingDevice(Ui::Macros::MacrosDevicesEnum(device));
        bench.recording.startRecording();
        for (const QString &step : clicks.split(u' ', Qt::SkipEmptyParts)) {
            const bool queued = step.startsWith(u'~');
            const QStringView click = QStringView(step).mid(queued ? 1 : 0);
            const Qt::MouseButton button = click.at(0) == u'L' ? Qt::LeftButton : Qt::RightButton;
            if (queued)
                bench.capture->queueButton(button, click.at(1) == u'+');
            else
                bench.capture->button(button, click.at(1) == u'+');
        }
        if (buttonStop)
            bench.recording.stopRecording();
        else
            bench.recording.stopActiveRecording();
        QCOMPARE(bench.saved(), expected);
    }

    // Each edit of the list is written once, however often the macro was
    // reselected; while recording nothing is written.
    void editsReachTheProfileOnce()
    {
        RecordingBench bench;
        bench.sub()->setMacroEvents(bench.macro, {press(Id::Key_A, 10), release(Id::Key_A, 0)});
        bench.sub()->createMacro();
        const QUuid other = bench.sub()->macroId(1);
        for (int i = 0; i < 3; ++i) {
            bench.recording.setSelectedMacroId(other);
            bench.recording.setSelectedMacroId(bench.macro);
        }
        QSignalSpy written(bench.sub().get(), &Profiles::MacrosSubproperty::macroEventsChanged);
        QSignalSpy changes(bench.sub().get(), &Profiles::MacrosSubproperty::changed);
        bench.recording.macroEventsModel()->updateEventDelay(0, 40);
        QCOMPARE(written.size(), 1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(bench.saved(), (QStringList{"A+ 40", "A- 0"}));

        bench.recording.startRecording();
        bench.recording.macroEventsModel()->updateEventDelay(0, 70);
        bench.recording.macroEventsModel()->removeEvent(1);
        QCOMPARE(written.size(), 1);
        bench.recording.stopActiveRecording();
        QCOMPARE(bench.saved(), QStringList{"A+ 70"});
        bench.recording.macroEventsModel()->updateEventDelay(0, 80);
        QCOMPARE(written.size(), 3);
    }

    // Selecting another macro reloads its mode and events; the options of
    // the model stay.
    void selectionReloads()
    {
        RecordingBench bench;
        bench.sub()->createMacro();
        const QUuid other = bench.sub()->macroId(1);
        bench.sub()->setMacroEvents(other, {press(Id::Key_B, 3)});
        bench.sub()->setMacroPlaybackMode(other, Profiles::Macros::PlaybackMode::Repeat);
        bench.recording.setDelayMode(DelayMode::Custom);
        bench.recording.setCustomDelay(70);
        QSignalSpy modes(&bench.recording, &MacroRecordingModel::playbackModeChanged);
        QSignalSpy valid(&bench.recording, &MacroRecordingModel::isValidChanged);
        bench.recording.setSelectedMacroId(other);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(bench.recording.playbackMode(), Ui::Macros::PlaybackMode::Repeat);
        QCOMPARE(bench.shown(), QStringList{"B+ 3"});
        QVERIFY(!bench.recording.isValid());
        QVERIFY(bench.recording.macroEventsModel()->hasInvalidEvents());
        QCOMPARE(valid.size(), 1);
        QCOMPARE(bench.recording.delayMode(), DelayMode::Custom);
        QCOMPARE(bench.recording.customDelay(), 70u);
        bench.recording.setSelectedMacroId(other);
        QCOMPARE(valid.size(), 1);

        bench.recording.setPlaybackMode(Ui::Macros::PlaybackMode::Hold);
        QCOMPARE(bench.sub()->macroPlaybackMode(other), Profiles::Macros::PlaybackMode::Hold);
        QCOMPARE(modes.size(), 2);
        bench.recording.removeInvalidEvents();
        QVERIFY(bench.sub()->macroEvents(other).isEmpty());
        QVERIFY(bench.recording.isValid());
    }

    // Gone with the model: no capture left.
    void destructionRemovesTheCapture()
    {
        Bench bench;
        {
            auto toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
            MacroRecordingModel recording(toasts, bench.input);
            recording.startRecording();
            QVERIFY(bench.capture->keyboard);
        }
        QVERIFY(!bench.capture->keyboard);
        QVERIFY(!bench.capture->mouse);
    }
};

QTEST_GUILESS_MAIN(tst_MacroRecording)
#include "tst_macro_recording.moc"
