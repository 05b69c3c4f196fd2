// Feeds arbitrary bytes to the web profile document reader for two models,
// one with both key layers and one with the common layer only. Whatever the
// input, the reader returns values or throws a JSON reading error; anything
// else (a crash, another exception, a failed assertion) is a finding. What it
// returns must be fit to apply: keys the model has, numpad pictures on image
// keys only, layers the model has, values in their ranges.

#include <QString>

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "profiles/webimport/WebDocument.h"

#include "foundation/JsonErrors.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <exception>

namespace {

using namespace WebProfiles;
namespace B = DeviceProtocol::Bindings;
using K = DeviceKey::Id;
using Fuzz::check;

ModelSections makeModel(const char *key, const char *name, QList<B::BindingLayer> layers)
{
    ModelSections m;
    m.settingsKey = QLatin1String(key);
    m.modelName = QLatin1String(name);
    m.lighting = m.keyBindings = m.mediaDock = m.numpad = m.mouseDpi = true;
    m.keyMapping = {{K::Key_A, 4}, {K::Key_B, 5}, {K::Key_Escape, 41}, {K::Key_F1, -1}, {K::Key_D, 7}, {K::Key_C, 7},
                    {K::Key_NumpadImage0, 200}, {K::Key_NumpadImage7, 207}};
    m.layers = layers;
    m.minDpi = 100;
    m.maxDpi = 30000;
    return m;
}

const QList<ModelSections> &models()
{
    static const QList<ModelSections> list {
        makeModel("vid=0x1a2b&pid=0x00ff", "Kestrel", {B::BindingLayer::Common, B::BindingLayer::Fn1}),
        makeModel("vid=0x0001&pid=0x0002", "Merlin", {B::BindingLayer::Common}),
    };
    return list;
}

bool inRange(int value, int min, int max)
{
    return value >= min && value <= max;
}

void checkDevice(const DeviceValues &device, const ModelSections &model)
{
    if (device.keyBindings) {
        for (const auto &[layer, bindings] : device.keyBindings->layers) {
            check(model.layers.contains(layer));
            for (auto it = bindings.cbegin(); it != bindings.cend(); ++it) {
                check(model.keyMapping.value(it.key(), -1) >= 0);
                check(!B::isDefault(it.value()));
            }
        }
    }
    if (device.numpad) {
        for (const auto &[key, picture] : device.numpad->images)
            check(isNumpadImageKey(key) && model.keyMapping.contains(key));
    }
    if (device.lighting) {
        check(inRange(device.lighting->speed, 0, 100));
        check(inRange(device.lighting->brightness, 0, 100));
    }
    if (device.mouseDpi) {
        check(device.mouseDpi->size() <= model.maxDpiLevels);
        for (const DpiLevelValue &level : *device.mouseDpi)
            check(inRange(level.value, model.minDpi, model.maxDpi));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::installQuietHandler();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Picture decoding needs the image plugins.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int initialized = [] {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "fuzz_webimport";
            static char *argv[] = {name, nullptr};
            char **args = argv;
            LLVMFuzzerInitialize(&argc, &args);
        }
        return 0;
    }();
    (void)initialized;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const DocumentValues values = readDocument(bytes, models());
        check(values.devices.size() <= models().size());
        for (const DeviceValues &device : values.devices) {
            const ModelSections *model = nullptr;
            for (const ModelSections &m : models())
                model = m.settingsKey == device.settingsKey ? &m : model;
            check(model != nullptr);
            checkDevice(device, *model);
        }
    } catch (const CommonUtils::JsonParsingError &) {
        // Refused with a message: fine.
    }
    return 0;
}
