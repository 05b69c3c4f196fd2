#pragma once

#include "rendering/lighting/AbstractLighting.h"
#include "rendering/lighting/PlayerClock.h"

#include "keys/ids/DeviceKey.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <memory>

namespace Lightings {

struct PlayerLayer
{
    std::shared_ptr<AbstractLighting> lighting; // never null
    QList<DeviceKey::Id> keys;                  // the LEDs the layer covers

    friend bool operator==(const PlayerLayer &, const PlayerLayer &) = default;
};

struct PlayerInput
{
    QHash<DeviceKey::Id, QPoint> ledPositions; // LED centres in the device picture
    QRect boundingRect;                        // of those centres
    int columnWidth = 0;                       // for the matrix effect
    QList<PlayerLayer> layers;                 // first layer topmost

    friend bool operator==(const PlayerInput &, const PlayerInput &) = default;
};

// Plays the lighting effects of one device: a worker thread of its own
// renders the layers every 40 ms, stacks them and emits the frame. Receivers
// take `frameRendered` queued: it is emitted on the worker while the player's
// lock is held. It renders only while its frames are wanted and it is not
// paused, and layers that all stay the same (or none) only once: after a new
// input, on resuming, when frames are wanted again and when asked to.
// Otherwise the worker sleeps without waking until it is needed, and then
// renders at once.
class LightingPlayer : public QObject
{
    Q_OBJECT

public:
    static constexpr int FramePeriodMs = 40;

    LightingPlayer();
    explicit LightingPlayer(std::shared_ptr<IFrameClock> clock);
    ~LightingPlayer() override;

    // Replaces the LEDs and layers; the effects' clock starts again at 0 and
    // every key counts as not pressed.
    void setInput(const PlayerInput &input);
    void onKeyPressed(DeviceKey::Id key);

    // Once; a player that was stopped stays stopped.
    void start();
    // Returns when the worker has finished its frame and its wait.
    void stop();
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const;
    // Whether anything takes the frames (true at construction); a player
    // whose frames nobody takes renders none. Any thread.
    void setFramesWanted(bool wanted);
    [[nodiscard]] bool framesWanted() const;
    // One more frame, also of layers that stay the same, for a receiver that
    // came or lost the last one. Any thread.
    void requestFrame();

Q_SIGNALS:
    void frameRendered(QHash<DeviceKey::Id, QColor> frame);

private:
    struct Impl;

    void run();
    void renderFrame();
    // Until rendering is needed again, or the player stops.
    void waitUntilNeeded();
    void wakeWorker();

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Lightings
