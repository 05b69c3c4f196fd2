#include "rendering/lighting/LightingPlayer.h"
#include "rendering/lighting/LightingEffects.h"

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "common/ThreadWakeups.h"

#include <QThread>
#include <QtTest>

#include <condition_variable>
#include <mutex>

using namespace Lightings;
using namespace std::chrono_literals;
using DeviceKey::Id;
using Frame = QHash<Id, QColor>;

namespace {

// Time that moves only when the test says so. The worker's sleep adds its
// duration and then waits for the test to let the next frame come.
class ManualClock final : public IFrameClock
{
public:
    std::chrono::nanoseconds now() const override
    {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    void sleepFor(std::chrono::milliseconds duration) override
    {
        std::unique_lock lock(m_mutex);
        m_sleeps.append(int(duration.count()));
        m_now += duration;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_permits > 0 || m_released; });
        if (!m_released)
            --m_permits;
    }

    // Rendering time, spent inside an effect.
    void advance(std::chrono::nanoseconds by)
    {
        std::lock_guard lock(m_mutex);
        m_now += by;
    }
    // Lets `frames` more sleeps end.
    void allow(int frames)
    {
        std::lock_guard lock(m_mutex);
        m_permits += frames;
        m_changed.notify_all();
    }
    // Every sleep ends at once from now on.
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool waitForSleeps(qsizetype count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_sleeps.size() >= count; });
    }
    QList<int> sleeps() const
    {
        std::lock_guard lock(m_mutex);
        return m_sleeps;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::nanoseconds m_now {1'000'000'000};
    QList<int> m_sleeps;
    int m_permits = 0;
    bool m_released = false;
};

// Records the times it is asked for and shows a colour per LED; can spend
// rendering time on the clock or call back into the test while rendering.
class ProbeLighting final : public AbstractLighting
{
public:
    explicit ProbeLighting(QColor color)
        : m_color(std::move(color))
    {
    }
    QList<QColor> render(quint64 timeMs, const FrameParams &params, const QBitArray &assignment) const override
    {
        std::function<void()> during;
        {
            std::lock_guard lock(m_mutex);
            m_times.append(timeMs);
            m_presses = params.keyPressTime;
            during = m_during;
            m_during = nullptr;
        }
        if (during)
            during();
        QList<QColor> colors;
        for (qsizetype i = 0; i < params.ledPositions.size(); ++i)
            colors.append(assignment.testBit(i) ? m_color : QColor::fromRgba(0));
        return colors;
    }
    void duringNextRender(std::function<void()> action)
    {
        std::lock_guard lock(m_mutex);
        m_during = std::move(action);
    }
    QList<quint64> times() const
    {
        std::lock_guard lock(m_mutex);
        return m_times;
    }
    QList<qint64> presses() const
    {
        std::lock_guard lock(m_mutex);
        return m_presses;
    }

private:
    QColor m_color;
    mutable std::mutex m_mutex;
    mutable QList<quint64> m_times;
    mutable QList<qint64> m_presses;
    mutable std::function<void()> m_during;
};

PlayerInput threeLeds(QList<PlayerLayer> layers)
{
    PlayerInput input;
    input.ledPositions = {{Id::Key_A, {0, 0}}, {Id::Key_B, {10, 0}}, {Id::Led_KeyboardTop1, {20, 0}}};
    input.boundingRect = QRect(0, 0, 21, 1);
    input.columnWidth = 10;
    input.layers = std::move(layers);
    return input;
}

const QColor Red(Qt::red);
const QColor Black(Qt::black);

std::shared_ptr<AbstractLighting> staticRed()
{
    LightingParams p;
    p.colors = {Red};
    return std::make_shared<StaticLighting>(p);
}

// A real effect that moves, red while no key is pressed.
std::shared_ptr<AbstractLighting> reactiveOverRed()
{
    LightingParams p;
    p.colors = {QColor(Qt::white), Red};
    p.speed = 100;
    return std::make_shared<ReactiveLighting>(p);
}

} // namespace

class TestLightingPlayer : public QObject
{
    Q_OBJECT

    // Collects frames on the test (GUI) thread; its connection ends with it.
    struct Receiver : QObject
    {
        explicit Receiver(LightingPlayer &player)
        {
            QObject::connect(&player, &LightingPlayer::frameRendered, this, [this](const Frame &frame) {
                frames.append(frame);
                onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
            });
        }
        bool waitForFrames(qsizetype count)
        {
            return TestSupport::waitUntil([&] { return frames.size() >= count; });
        }
        QList<Frame> frames;
        bool onGuiThread = true;
    };

    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<LightingPlayer> player;

private slots:
    void init()
    {
        clock = std::make_shared<ManualClock>();
        player = std::make_unique<LightingPlayer>(clock);
    }
    void cleanup()
    {
        clock->release();
        player.reset();
    }

    void framesComeAtThePeriodOnTheGuiThread()
    {
        auto probe = std::make_shared<ProbeLighting>(Red);
        player->setInput(threeLeds({{probe, {Id::Key_A, Id::Key_B, Id::Led_KeyboardTop1}}}));
        Receiver receiver(*player);
        player->start();
        clock->allow(3);
        QVERIFY(receiver.waitForFrames(4));
        QCOMPARE(probe->times(), (QList<quint64> {0, 40, 80, 120}));
        QCOMPARE(clock->sleeps().mid(0, 3), (QList<int> {40, 40, 40}));
        QVERIFY(receiver.onGuiThread);
        QCOMPARE(receiver.frames[0], (Frame {{Id::Key_A, Red}, {Id::Key_B, Red}, {Id::Led_KeyboardTop1, Red}}));
    }

    void sleepsWhatIsLeftOfThePeriod_data()
    {
        QTest::addColumn<qint64>("renderNs");
        QTest::addColumn<QList<int>>("sleeps");
        QTest::newRow("10 ms") << qint64(10'000'000) << QList<int> {30, 40};
        QTest::newRow("39.9 ms") << qint64(39'900'000) << QList<int> {1, 40};
        QTest::newRow("40 ms") << qint64(40'000'000) << QList<int> {40};
        QTest::newRow("55 ms") << qint64(55'000'000) << QList<int> {40};
    }
    void sleepsWhatIsLeftOfThePeriod()
    {
        QFETCH(qint64, renderNs);
        QFETCH(QList<int>, sleeps);
        auto probe = std::make_shared<ProbeLighting>(Red);
        probe->duringNextRender([this, renderNs] { clock->advance(std::chrono::nanoseconds(renderNs)); });
        player->setInput(threeLeds({{probe, {Id::Key_A}}}));
        player->start();
        clock->allow(int(sleeps.size()) - 1);
        QVERIFY(clock->waitForSleeps(sleeps.size()));
        QCOMPARE(clock->sleeps(), sleeps);
    }

    void noLayersShowBlackAndUncoveredLedsTooDark()
    {
        Receiver receiver(*player);
        player->setInput(threeLeds({}));
        player->start();
        QVERIFY(receiver.waitForFrames(1));
        QCOMPARE(receiver.frames[0], (Frame {{Id::Key_A, Black}, {Id::Key_B, Black}, {Id::Led_KeyboardTop1, Black}}));

        // A layer over none of the LEDs composes to nothing, shown black.
        player->setInput(threeLeds({{std::make_shared<ProbeLighting>(Red), {Id::Key_Escape}}}));
        clock->allow(1);
        QVERIFY(receiver.waitForFrames(2));
        QCOMPARE(receiver.frames[1], receiver.frames[0]);
    }

    void emptyInputGivesAnEmptyFrame()
    {
        Receiver receiver(*player);
        player->start();
        QVERIFY(receiver.waitForFrames(1));
        QVERIFY(receiver.frames[0].isEmpty());
    }

    // Layers that all stay the same, or none, are rendered once, and again
    // only when asked: a new input, a resume, frames wanted again, a request.
    // A key press asks for nothing; a layer that moves among them keeps the
    // frames coming.
    void stillLayersRenderWhenAsked_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::newRow("new input") << "input";
        QTest::newRow("resumed") << "resume";
        QTest::newRow("wanted again") << "wanted";
        QTest::newRow("requested") << "request";
        QTest::newRow("moving layer added") << "moving";
    }
    void stillLayersRenderWhenAsked()
    {
        QFETCH(QString, ask);
        LogCapture log(QStringList {QStringLiteral("lightings.player")}, true);
        const auto idles = [&log] { return log.lines().count(QStringLiteral("lightings.player: Idle")); };
        player->setInput(threeLeds({{staticRed(), {Id::Key_A}}}));
        Receiver receiver(*player);
        player->start();
        QVERIFY(receiver.waitForFrames(1));
        player->onKeyPressed(Id::Key_A);
        clock->allow(1);
        QVERIFY(TestSupport::waitUntil([&] { return idles() == 1; }));
        QCOMPARE(clock->sleeps().size(), 1);

        if (ask == QLatin1String("input")) {
            player->setInput(threeLeds({}));
        } else if (ask == QLatin1String("resume")) {
            player->pause();
            player->resume();
        } else if (ask == QLatin1String("wanted")) {
            player->setFramesWanted(false);
            player->setFramesWanted(true);
        } else if (ask == QLatin1String("request")) {
            player->requestFrame();
        } else {
            player->setInput(threeLeds({{staticRed(), {Id::Key_A}}, {reactiveOverRed(), {Id::Key_B}}}));
            clock->allow(2);
            QVERIFY(receiver.waitForFrames(4));
            QCOMPARE(idles(), 1);
            return;
        }
        QVERIFY(receiver.waitForFrames(2));
        clock->allow(1);
        QVERIFY(TestSupport::waitUntil([&] { return idles() == 2; }));
        QCOMPARE(receiver.frames.size(), 2);
        QCOMPARE(clock->sleeps().size(), 2);
    }

    void layersStackTopFirst()
    {
        auto top = std::make_shared<ProbeLighting>(QColor(255, 0, 0, 128));
        auto bottom = std::make_shared<ProbeLighting>(QColor(Qt::blue));
        player->setInput(threeLeds({{top, {Id::Key_A, Id::Key_B}}, {bottom, {Id::Key_B, Id::Led_KeyboardTop1}}}));
        Receiver receiver(*player);
        player->start();
        QVERIFY(receiver.waitForFrames(1));
        const Frame &frame = receiver.frames[0];
        QCOMPARE(frame[Id::Key_A].rgba(), qRgba(128, 0, 0, 255));     // translucent over nothing
        QCOMPARE(frame[Id::Key_B].rgba(), qRgba(128, 0, 127, 255));   // translucent over blue
        QCOMPARE(frame[Id::Led_KeyboardTop1].rgba(), qRgba(0, 0, 255, 255));
    }

    // Paused, or with nobody taking its frames, the worker neither renders
    // nor sleeps out frame periods: it waits until it is needed, and then
    // renders at once, with the effects' clock run on meanwhile.
    void idleUntilNeeded_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("paused") << true;
        QTest::newRow("frames not wanted") << false;
    }
    void idleUntilNeeded()
    {
        QFETCH(bool, paused);
        LogCapture log(QStringList {QStringLiteral("lightings.player")}, true);
        auto probe = std::make_shared<ProbeLighting>(Red);
        player->setInput(threeLeds({{probe, {Id::Key_A}}}));
        Receiver receiver(*player);
        player->start();
        QVERIFY(receiver.waitForFrames(1));

        if (paused) {
            player->pause();
            QVERIFY(player->isPaused());
        } else {
            player->setFramesWanted(false);
            QVERIFY(!player->framesWanted());
        }
        clock->allow(1); // the period under way ends
        QVERIFY(log.waitFor(QStringLiteral("lightings.player: Idle")));
        QCOMPARE(clock->sleeps().size(), 1);
        QCOMPARE(receiver.frames.size(), 1);
        QCOMPARE(probe->times().size(), 1);

        clock->advance(80ms);
        if (paused)
            player->resume();
        else
            player->setFramesWanted(true);
        QVERIFY(receiver.waitForFrames(2));
        QCOMPARE(probe->times(), (QList<quint64> {0, 120}));
    }

    // Counted by the kernel, so that a loaded machine cannot make it pass or
    // fail: paused, or with a static effect shown, the worker does not wake
    // once in a second.
    void restingPlayerMakesNoWakeUp_data()
    {
        QTest::addColumn<bool>("still");
        QTest::newRow("paused") << false;
        QTest::newRow("static effect") << true;
    }
    void restingPlayerMakesNoWakeUp()
    {
        QFETCH(bool, still);
        LogCapture log(QStringList {QStringLiteral("lightings.player")}, true);
        const QList<qint64> earlier = TestSupport::threadsNamed(QStringLiteral("LightingPlayer"));
        LightingPlayer realPlayer;
        realPlayer.setInput(threeLeds({{still ? staticRed() : reactiveOverRed(), {Id::Key_A}}}));
        Receiver receiver(realPlayer);
        realPlayer.start();
        QVERIFY(receiver.waitForFrames(1));
        const auto worker = TestSupport::newThreadNamed(QStringLiteral("LightingPlayer"), earlier);
        QVERIFY(worker);

        if (!still) {
            // Playing, it wakes for its frames.
            const qint64 playing = TestSupport::wakeUps(*worker);
            QVERIFY(receiver.waitForFrames(3));
            QVERIFY(TestSupport::wakeUps(*worker) > playing);
            realPlayer.pause();
        }
        QVERIFY(log.waitFor(QStringLiteral("lightings.player: Idle")));
        QCOMPARE(TestSupport::wakeUpsWhileIdle({*worker}), 0);

        const qsizetype seen = receiver.frames.size();
        if (still)
            realPlayer.requestFrame();
        else
            realPlayer.resume();
        QVERIFY(receiver.waitForFrames(seen + 1));
        QCOMPARE(receiver.frames.last()[Id::Key_A], Red);
    }

    void pauseWhileRenderingDropsTheFrame()
    {
        auto probe = std::make_shared<ProbeLighting>(Red);
        player->setInput(threeLeds({{probe, {Id::Key_A}}}));
        probe->duringNextRender([this] { player->pause(); });
        Receiver receiver(*player);
        player->start();
        QVERIFY(clock->waitForSleeps(1));
        TestSupport::spin(20);
        QCOMPARE(probe->times().size(), 1);
        QCOMPARE(receiver.frames.size(), 0);
    }

    void sceneChangeRestartsTheClock()
    {
        auto first = std::make_shared<ProbeLighting>(Red);
        player->setInput(threeLeds({{first, {Id::Key_A, Id::Key_B, Id::Led_KeyboardTop1}}}));
        Receiver receiver(*player);
        player->start();
        clock->allow(2);
        QVERIFY(receiver.waitForFrames(3));
        player->onKeyPressed(Id::Key_B);

        auto second = std::make_shared<ProbeLighting>(QColor(Qt::green));
        PlayerInput input = threeLeds({{second, {Id::Key_B}}});
        input.ledPositions.remove(Id::Key_A);
        player->setInput(input);
        clock->allow(1);
        QVERIFY(receiver.waitForFrames(4));
        QCOMPARE(second->times(), QList<quint64> {0});
        QCOMPARE(second->presses(), (QList<qint64> {0, 0}));
        QCOMPARE(receiver.frames[3], (Frame {{Id::Key_B, QColor(Qt::green)}, {Id::Led_KeyboardTop1, Black}}));
        QCOMPARE(first->times().size(), 3);
    }

    void keyPressesStoreTheClock()
    {
        auto probe = std::make_shared<ProbeLighting>(Red);
        player->setInput(threeLeds({{probe, {Id::Key_A}}}));
        // Right after the input the clock reads 0, which counts as no press.
        player->onKeyPressed(Id::Key_A);
        clock->advance(75ms);
        player->onKeyPressed(Id::Led_KeyboardTop1);
        player->onKeyPressed(Id::Key_Escape); // no LED: nothing happens
        player->start();
        QVERIFY(clock->waitForSleeps(1));
        QList<qint64> expected(3, 0);
        const QList<Id> keys = threeLeds({}).ledPositions.keys();
        expected[keys.indexOf(Id::Led_KeyboardTop1)] = 75;
        QCOMPARE(probe->presses(), expected);
        QCOMPARE(probe->times(), QList<quint64> {75});
    }

    // A pressed key lights at once and fades out within the fade duration.
    void keyPressDrivesTheReactiveEffect()
    {
        LightingParams p;
        p.colors = {Qt::red};
        p.speed = 100; // fades in 500 ms
        player->setInput(threeLeds({{std::make_shared<ReactiveLighting>(p), {Id::Key_A, Id::Key_B}}}));
        Receiver receiver(*player);
        player->start();
        QVERIFY(clock->waitForSleeps(1));
        player->onKeyPressed(Id::Key_A); // at 40 ms
        clock->allow(14);
        QVERIFY(receiver.waitForFrames(15)); // frames at 0, 40, ..., 560 ms
        QList<int> reds;
        for (const Frame &frame : std::as_const(receiver.frames)) {
            reds.append(frame[Id::Key_A].red());
            QCOMPARE(frame[Id::Key_B], Black);
            QCOMPARE(frame[Id::Led_KeyboardTop1], Black);
        }
        QCOMPARE(reds[0], 0);
        QCOMPARE(reds[1], 255); // the frame of the press
        QCOMPARE(reds[2], 235);
        for (qsizetype i = 2; i < 14; ++i)
            QVERIFY2(reds[i] < reds[i - 1], qPrintable(QString::number(i)));
        QCOMPARE(reds[13], 10);
        QCOMPARE(reds[14], 0);
    }

    void stopJoinsTheWorker()
    {
        auto probe = std::make_shared<ProbeLighting>(Red);
        player->setInput(threeLeds({{probe, {Id::Key_A}}}));
        player->start();
        QVERIFY(clock->waitForSleeps(1));
        clock->release();
        player->stop();
        // Joined: the worker renders nothing more and holds no effect.
        const qsizetype rendered = probe->times().size();
        TestSupport::spin(20);
        QCOMPARE(probe->times().size(), rendered);
        player->setInput(threeLeds({}));
        QCOMPARE(probe.use_count(), 1);
        player->stop(); // a second stop finds no worker
        // A stopped player stays stopped.
        player->start();
        TestSupport::spin(20);
        QCOMPARE(probe->times().size(), rendered);
    }

    void stopWithoutStartReturns()
    {
        player->stop();
        player->stop();
        QVERIFY(!player->isPaused());
        player->pause();
        QVERIFY(player->isPaused());
    }

    void realClockRunsAtTheFrameRate()
    {
        LightingPlayer realPlayer;
        realPlayer.setInput(threeLeds({{reactiveOverRed(), {Id::Key_A}}}));
        Receiver receiver(realPlayer);
        QElapsedTimer timer;
        timer.start();
        realPlayer.start();
        QVERIFY(receiver.waitForFrames(6));
        realPlayer.stop();
        // Six frames need five periods.
        QVERIFY2(timer.elapsed() >= 5 * LightingPlayer::FramePeriodMs, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(receiver.frames.last()[Id::Key_A], Red);
        QVERIFY(receiver.onGuiThread);
    }
};

QTEST_GUILESS_MAIN(TestLightingPlayer)

#include "tst_lightingplayer.moc"
