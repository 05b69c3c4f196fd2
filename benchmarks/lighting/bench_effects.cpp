// CPU per rendered frame of each software lighting effect on 126 LEDs (a
// keyboard-sized grid of 21 x 6 LEDs 20 units apart): the effect's render
// alone, and the whole frame as the player builds it (render, canvas,
// composition, the key-to-colour hash). The clock moves 40 ms per frame, as
// in the player. Goal: well under 20 us per frame for every effect.

#include "keys/ids/DeviceKey.h"
#include "rendering/lighting/BreathingLighting.h"
#include "rendering/lighting/Canvas.h"
#include "rendering/lighting/ColorWaveLighting.h"
#include "rendering/lighting/MatrixLighting.h"
#include "rendering/lighting/ReactiveLighting.h"
#include "rendering/lighting/StaticLighting.h"
#include "rendering/lighting/TornadoLighting.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Lightings;

namespace {

constexpr int LedCount = 126;

FrameParams keyboardGrid()
{
    FrameParams frame;
    for (int i = 0; i < LedCount; ++i) {
        frame.ledPositions.append(QPoint((i % 21) * 20, (i / 21) * 20));
        // A third of the keys were pressed at some point of the first seconds.
        frame.keyPressTime.append(i % 3 == 0 ? qint64(1 + (i * 37) % 4000) : 0);
    }
    frame.boundingRect = QRect(0, 0, 401, 101);
    frame.columnWidth = 20;
    return frame;
}

LightingParams twoColours(int direction)
{
    LightingParams p;
    p.colors = {QColor(255, 40, 0), QColor(0, 80, 255)};
    p.direction = direction;
    p.speed = 60;
    p.brightness = 80;
    return p;
}

std::shared_ptr<AbstractLighting> makeEffect(int kind)
{
    switch (kind) {
    case 0: {
        LightingParams p = twoColours(ParamsEnumNs::Unknown);
        p.colors.removeLast();
        return std::make_shared<StaticLighting>(p);
    }
    case 1:
        return std::make_shared<BreathingLighting>(twoColours(ParamsEnumNs::Unknown));
    case 2:
        return std::make_shared<ColorWaveLighting>(twoColours(ParamsEnumNs::Right));
    case 3:
        return std::make_shared<TornadoLighting>(twoColours(ParamsEnumNs::Clockwise));
    case 4:
        return std::make_shared<ReactiveLighting>(twoColours(ParamsEnumNs::Unknown));
    default:
        return std::make_shared<MatrixLighting>(twoColours(ParamsEnumNs::Down));
    }
}

const char *const EffectNames[] = {"static", "breathing", "color_wave", "tornado", "reactive", "matrix"};

void BM_Render(benchmark::State &state)
{
    const auto effect = makeEffect(int(state.range(0)));
    const FrameParams frame = keyboardGrid();
    const QBitArray assignment(LedCount, true);
    quint64 time = 0;
    for (auto _ : state) {
        QList<QColor> colors = effect->render(time, frame, assignment);
        benchmark::DoNotOptimize(colors.data());
        time = (time + 40) % 8000; // keeps some keys fading for the reactive effect
    }
    state.SetLabel(EffectNames[state.range(0)]);
}

// What the player's worker does per frame with one layer.
void BM_PlayerFrame(benchmark::State &state)
{
    const auto effect = makeEffect(int(state.range(0)));
    const FrameParams frame = keyboardGrid();
    const QBitArray assignment(LedCount, true);
    QList<DeviceKey::Id> keys;
    for (int i = 0; i < LedCount; ++i)
        keys.append(DeviceKey::Id(int(DeviceKey::Id::Led_KeyboardTop1) + i));
    quint64 time = 0;
    for (auto _ : state) {
        Canvas canvas;
        canvas.addLayer(effect->render(time, frame, assignment));
        const QList<QRgb> composed = canvas.compose();
        QHash<DeviceKey::Id, QColor> hash;
        hash.reserve(LedCount);
        for (qsizetype i = 0; i < composed.size(); ++i)
            hash.insert(keys[i], QColor(composed[i]));
        benchmark::DoNotOptimize(hash.size());
        time = (time + 40) % 8000; // keeps some keys fading for the reactive effect
    }
    state.SetLabel(EffectNames[state.range(0)]);
}

} // namespace

BENCHMARK(BM_Render)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFrame)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
