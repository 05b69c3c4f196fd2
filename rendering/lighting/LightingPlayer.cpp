#include "rendering/lighting/LightingPlayer.h"

#include "rendering/lighting/Canvas.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/ThreadUtils.h"

#include <QBitArray>
#include <QMetaType>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

NV_LOGGING_CATEGORY(lcPlayer, "lightings.player")

namespace Lightings {

struct LightingPlayer::Impl
{
    explicit Impl(std::shared_ptr<IFrameClock> clock)
        : frameClock(std::move(clock))
        , clock(frameClock)
    {
    }

    QList<std::pair<std::shared_ptr<AbstractLighting>, QBitArray>> layers;
    QList<DeviceKey::Id> ledsOrder;
    FrameParams frameParams;
    std::atomic<bool> stopRequested {false};
    std::atomic<bool> paused {false};
    std::atomic<bool> framesWanted {true};
    // Every layer stays the same: a frame is rendered only when one is due.
    std::atomic<bool> still {true};
    std::atomic<bool> frameDue {true};
    // The worker sleeps here while it is not needed.
    std::mutex wakeLock;
    std::condition_variable wake;
    std::thread worker;
    std::mutex mutex; // layers, ledsOrder, frameParams, clock
    qint64 frameStart = 0;
    std::shared_ptr<IFrameClock> frameClock;
    MonotonicClock clock;
};

LightingPlayer::LightingPlayer()
    : LightingPlayer(std::make_shared<SteadyFrameClock>())
{
}

LightingPlayer::LightingPlayer(std::shared_ptr<IFrameClock> clock)
    : m_impl(std::make_unique<Impl>(std::move(clock)))
{
    qRegisterMetaType<QHash<DeviceKey::Id, QColor>>("QHash<DeviceKey::Id,QColor>");
}

LightingPlayer::~LightingPlayer()
{
    stop();
}

void LightingPlayer::setInput(const PlayerInput &input)
{
    std::lock_guard lock(impl().mutex);
    Impl &d = impl();
    d.ledsOrder.clear();
    d.frameParams.ledPositions.clear();
    d.ledsOrder.reserve(input.ledPositions.size());
    d.frameParams.ledPositions.reserve(input.ledPositions.size());
    for (auto it = input.ledPositions.cbegin(); it != input.ledPositions.cend(); ++it) {
        d.ledsOrder.append(it.key());
        d.frameParams.ledPositions.append(it.value());
    }
    d.frameParams.boundingRect = input.boundingRect;
    d.frameParams.columnWidth = input.columnWidth;
    d.frameParams.keyPressTime = QList<qint64>(d.ledsOrder.size(), 0);

    QList<std::pair<std::shared_ptr<AbstractLighting>, QBitArray>> layers;
    layers.reserve(input.layers.size());
    for (const PlayerLayer &layer : input.layers) {
        NV_ASSERT(layer.lighting, QStringLiteral("Layer without lighting"));
        QBitArray assignment(d.ledsOrder.size());
        for (qsizetype i = 0; i < d.ledsOrder.size(); ++i)
            assignment.setBit(i, layer.keys.contains(d.ledsOrder[i]));
        layers.append({layer.lighting, assignment});
    }
    d.layers = std::move(layers);
    d.clock.restart();
    d.still = std::none_of(input.layers.cbegin(), input.layers.cend(),
                           [](const PlayerLayer &layer) { return layer.lighting->changesOverTime(); });
    d.frameDue = true;
    wakeWorker();
}

void LightingPlayer::onKeyPressed(DeviceKey::Id key)
{
    std::lock_guard lock(impl().mutex);
    const qsizetype index = impl().ledsOrder.indexOf(key);
    if (index < 0)
        return;
    impl().frameParams.keyPressTime[index] = qint64(impl().clock.elapsed());
}

void LightingPlayer::start()
{
    if (impl().worker.joinable()) {
        qCWarning(lcPlayer) << "Lighting player already started";
        return;
    }
    impl().worker = std::thread([this] { run(); });
}

void LightingPlayer::stop()
{
    impl().stopRequested.exchange(true);
    wakeWorker();
    if (!impl().worker.joinable())
        return;
    try {
        impl().worker.join();
        impl().worker = std::thread();
    } catch (const std::system_error &error) {
        qCWarning(lcPlayer) << "Error while joining worker: " << error.what();
    }
}

void LightingPlayer::pause()
{
    impl().paused.exchange(true);
}

void LightingPlayer::resume()
{
    // Frames dropped while paused are made good.
    impl().frameDue = true;
    impl().paused.exchange(false);
    wakeWorker();
}

bool LightingPlayer::isPaused() const
{
    return impl().paused.load();
}

void LightingPlayer::setFramesWanted(bool wanted)
{
    if (impl().framesWanted.exchange(wanted) != wanted && wanted)
        requestFrame();
}

void LightingPlayer::requestFrame()
{
    impl().frameDue = true;
    wakeWorker();
}

bool LightingPlayer::framesWanted() const
{
    return impl().framesWanted.load();
}

void LightingPlayer::wakeWorker()
{
    // Under the lock, so that a worker about to wait cannot miss it.
    const std::lock_guard lock(impl().wakeLock);
    impl().wake.notify_all();
}

void LightingPlayer::waitUntilNeeded()
{
    Impl &d = impl();
    const auto needed = [&d] {
        return d.stopRequested.load()
               || (!d.paused.load() && d.framesWanted.load() && (!d.still.load() || d.frameDue.load()));
    };
    std::unique_lock lock(d.wakeLock);
    if (needed())
        return;
    qCDebug(lcPlayer) << "Idle";
    d.wake.wait(lock, needed);
    qCDebug(lcPlayer) << "Playing";
}

void LightingPlayer::run()
{
    using namespace std::chrono;
    Foundation::nameCurrentThread("LightingPlayer");
    IFrameClock &clock = *impl().frameClock;
    while (!impl().stopRequested.load()) {
        waitUntilNeeded();
        if (impl().stopRequested.load())
            break;
        impl().frameStart = clock.now().count();
        renderFrame();
        const auto took = duration_cast<milliseconds>(clock.now() - nanoseconds(impl().frameStart)).count();
        if (took < FramePeriodMs)
            clock.sleepFor(milliseconds(FramePeriodMs - took));
    }
}

void LightingPlayer::renderFrame()
{
    if (impl().paused.load())
        return;

    std::lock_guard lock(impl().mutex);
    Impl &d = impl();
    // Under the lock: an input set from here on asks for a frame of its own.
    d.frameDue = false;
    Canvas canvas;
    const FrameParams params = d.frameParams;
    const quint64 timeMs = d.clock.elapsed();

    QHash<DeviceKey::Id, QColor> frame;
    frame.reserve(d.ledsOrder.size());
    if (d.layers.isEmpty()) {
        for (const DeviceKey::Id key : std::as_const(d.ledsOrder))
            frame.insert(key, QColor(Qt::black));
        Q_EMIT frameRendered(frame);
        return;
    }

    for (const auto &[lighting, assignment] : std::as_const(d.layers))
        canvas.addLayer(lighting->render(timeMs, params, assignment));
    const QList<QRgb> canvasFrame = canvas.compose();
    NV_ASSERT(canvasFrame.size() == impl().ledsOrder.size(), QString());

    for (qsizetype i = 0; i < canvasFrame.size(); ++i)
        frame.insert(d.ledsOrder[i], QColor(canvasFrame[i]));
    if (!d.paused.load())
        Q_EMIT frameRendered(frame);
}

} // namespace Lightings
