// The lighting screen's two hot paths, as process CPU per step so the
// figures read against bench_wakeups:
// - a gradient stop dragged on a custom layer: each step one command that
//   merges into the drag's undo step, and the layer's signals back;
// - the assignment controller's keys-only switch on a Kestrel picture: the
//   selectable items rebuilt from the cached layout.

#include "benchmarks/common/BenchSupport.h"
#include "devices/abstraction/common/Fakes.h"
#include "devices/manifest/ManifestStorage.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "ui/illumination/CustomEffectsAssignmentController.h"
#include "ui/illumination/CustomEffectsModel.h"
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
    if (gradient.size() < 2) {
        state.SkipWithError("no gradient to drag");
        return;
    }
    // The middle of the band, moved back and forth as a hand drags it.
    gradient.insert(1, Ui::GradientPoint(Qt::white, 0.5));
    int step = 0;
    const double start = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        gradient[1].time = 0.3 + 0.001 * double(step++ % 200);
        edited->setGradient(gradient);
    }
    reportPerStep(state, BenchSupport::processCpuSeconds() - start);
}
BENCHMARK(BM_GradientDragStep)->Unit(benchmark::kMicrosecond);

void BM_KeysOnlyRebuild(benchmark::State &state)
{
    const auto manifest = kestrel();
    if (!manifest) {
        state.SkipWithError("no Kestrel manifest");
        return;
    }
    const auto protocol = std::make_shared<Fakes::FakeProtocol>(*manifest);
    protocol->addFeature(std::make_shared<Fakes::FakeDeviceLayout>(protocol));
    const DeviceControllerPtr device = DeviceController::create(protocol);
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
}
BENCHMARK(BM_KeysOnlyRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
