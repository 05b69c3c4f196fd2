// The lighting screen's two hot paths, as process CPU per step so the
// figures read against bench_wakeups:
// - a gradient stop dragged on a custom layer: each step one command that
//   merges into the drag's undo step, and the layer's signals back;
// - the assignment controller's keys-only switch on a Kestrel picture: the
//   selectable items rebuilt from the cached layout.

#include "benchmarks/common/BenchSupport.h"
#include "devices/adapters/EmulatedDeviceStack.h" // from tests/
#include "devices/manifest/ManifestStorage.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "ui/illumination/CustomEffectsAssignmentController.h"
#include "ui/illumination/CustomEffectsModel.h"
#include "ui/illumination/EffectMappers.h"
#include "ui/illumination/LightingLayerModel.h"

namespace {

namespace L = Profiles::Lightings;
using namespace Ui::Illumination;

void reportPerStep(benchmark::State &state, double cpuSeconds)
{
    state.counters["cpu_us_per_step"] = benchmark::Counter(cpuSeconds * 1e6 / double(state.iterations()));
}

std::optional<DeviceManifest::Manifest> kestrel()
{
    static const DeviceManifest::ManifestStorage storage{QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)};
    for (const DeviceManifest::Manifest &manifest : storage.manifests()) {
        if (manifest.modelName() == QLatin1String("Kestrel"))
            return manifest;
    }
    return std::nullopt;
}

void BM_GradientDragStep(benchmark::State &state)
{
    const auto manifest = kestrel();
    if (!manifest) {
        state.SkipWithError("no Kestrel manifest");
        return;
    }
    const auto provider = std::make_shared<Profiles::LightingDataProvider>(*manifest);
    const auto sub = std::make_shared<Profiles::CustomLightingSubproperty>(provider);
    L::Layer layer = sub->createLayer();
    layer.assignments = {DeviceKey::Id::Key_Q, DeviceKey::Id::Key_A};
    sub->insertLayer(layer, 0);
    sub->setEffect(layer.id, L::Effect::Matrix);
    CustomEffectsModel model;
    model.setSubproperty(sub);
    LightingLayerModel *edited = model.currentLayerModel();
    Ui::Gradient gradient = edited->gradient();
    if (gradient.size() < 3) {
        state.SkipWithError("no gradient to drag");
        return;
    }
    // The middle of the band, moved back and forth as a hand drags it.
    gradient.insert(2, Ui::GradientPoint(Qt::white, 0.5));
    int step = 0;
    const double start = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        gradient[2].time = 0.4 + 0.001 * double(step++ % 200);
        edited->setGradient(gradient);
    }
    reportPerStep(state, BenchSupport::processCpuSeconds() - start);
    // The whole drag is one step that the layer holds.
    if (!model.canUndo() || sub->colorData(layer.id) != toPropertyType(Ui::ColorVariant(gradient)))
        state.SkipWithError("the drag did not reach the layer");
}
BENCHMARK(BM_GradientDragStep)->Unit(benchmark::kMicrosecond);

void BM_KeysOnlyRebuild(benchmark::State &state)
{
    EmulatedDeviceStack stack("kestrel");
    if (!stack.open()) {
        state.SkipWithError("cannot open the emulated Kestrel");
        return;
    }
    const DeviceControllerPtr device = DeviceController::create(stack.protocol);
    CustomEffectsAssignmentController controller(device);
    if (controller.selectableItems().empty()) {
        state.SkipWithError("no selectable keys");
        return;
    }
    bool keysOnly = false;
    const double start = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        keysOnly = !keysOnly;
        controller.setKeysOnly(keysOnly);
        benchmark::DoNotOptimize(controller.selectableItems().size());
    }
    reportPerStep(state, BenchSupport::processCpuSeconds() - start);
    state.counters["items"] = benchmark::Counter(double(controller.selectableItems().size()));
}
BENCHMARK(BM_KeysOnlyRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
