#pragma once

// The key-binding models over the real profile machinery: the key-binding
// and macros kinds of the shipped models, the active-profile controllers, the
// profiles' order and the shared macro and profile lists, with an emulated
// Kestrel and Falcon Arc plugged in. The actualizers write the active
// profile's bindings and macros to the emulated devices.

#include "KeyBindingTestSupport.h"

#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/core/ProfilesOrderController.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/MacrosFeature.h"
#include "ui/keybinding/FunctionModelsFactory.h"
#include "ui/keybinding/KeyBindingModel.h"
#include "ui/keybinding/KeyBindingSubmodel.h"
#include "ui/macros/MacroListModel.h"
#include "ui/profiles/ProfilesListModel.h"

namespace KeyBindingTest {

inline bool registerProviders(const std::shared_ptr<DeviceManifest::ManifestStorage> &manifests)
{
    Profiles::KeyBindingDataProvider::clearProviders();
    Profiles::KeyBindingDataProvider::registerProviders(manifests->manifests());
    Profiles::MacrosDataProvider::registerProviders(manifests->manifests());
    return true;
}

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    Bench()
        : EmulatedDeviceProfiles(QStringList{QStringLiteral("kestrel"), QStringLiteral("falcon-arc")})
    {
        provider->registerFactory(macrosFactory);
        provider->registerFactory(bindingsFactory);
    }
    ~Bench()
    {
        actualizers.clear();
        unplug();
    }

    // Both plugged in, their actualizers running.
    bool open()
    {
        if (!plugIn(QStringLiteral("Kestrel")))
            return false;
        kestrel = device;
        if (!TestSupport::waitUntil([&] { return (falcon = find(QStringLiteral("Falcon Arc"))) != nullptr; }, 10000))
            return false;
        for (const DeviceControllerPtr &dev : {kestrel, falcon}) {
            actualizers.push_back(macrosFactory->createActualizer(dev));
            actualizers.push_back(bindingsFactory->createActualizer(dev));
        }
        return activeControllers->controller(kestrel) && activeControllers->controller(falcon);
    }

    DeviceControllerPtr find(const QString &model)
    {
        for (const DeviceControllerPtr &listed : list().devices(DevicesList::Initialized)) {
            if (listed->modelName() == model)
                return listed;
        }
        return nullptr;
    }

    std::shared_ptr<Profiles::ActiveProfileController> apc(const DeviceControllerPtr &dev) const
    {
        return activeControllers->controller(dev);
    }
    std::shared_ptr<Profiles::KeyBindingsSubproperty> bindings(const DeviceControllerPtr &dev) const
    {
        return first->subproperty<Profiles::KeyBindingsProperty>(dev);
    }

    // Shows the device as the core model does.
    void show(const DeviceControllerPtr &dev)
    {
        model.setProfileController(dev ? apc(dev) : nullptr);
        macroList->setProfileController(dev ? apc(dev) : nullptr);
    }

    // What the emulated device holds, by its key code.
    QHash<quint16, Tandem::Action> held(const DeviceControllerPtr &dev)
    {
        const DeviceControllerPtr shown = device;
        device = dev;
        const auto list = facade()->bindingsFeature()->getAllBindings();
        device = shown;
        QHash<quint16, Tandem::Action> result;
        if (!TestSupport::waitUntil([&] { return list.isFinished(); }, 10000) || list.isCanceled()
            || list.resultCount() == 0)
            return result;
        for (const Tandem::Binding &binding : list.result())
            result.insert(binding.key, binding.action);
        return result;
    }

    // How many macros the emulated device holds, -1 when it does not answer.
    int heldMacros(const DeviceControllerPtr &dev)
    {
        const DeviceControllerPtr shown = device;
        device = dev;
        const auto list = facade()->macrosFeature()->getAllMacros();
        device = shown;
        if (!TestSupport::waitUntil([&] { return list.isFinished(); }, 10000) || list.isCanceled()
            || list.resultCount() == 0)
            return -1;
        return int(list.result().size());
    }

    std::shared_ptr<Profiles::MacrosPropertyFactory> macrosFactory =
        std::make_shared<Profiles::MacrosPropertyFactory>(controllers);
    std::shared_ptr<Profiles::KeyBindingsPropertyFactory> bindingsFactory =
        std::make_shared<Profiles::KeyBindingsPropertyFactory>(controllers);
    bool providers = registerProviders(manifests);
    std::shared_ptr<Profiles::ActiveProfileControllersManager> activeControllers =
        std::make_shared<Profiles::ActiveProfileControllersManager>(&list(), profiles);
    std::shared_ptr<Profiles::ProfilesOrderController> order =
        std::make_shared<Profiles::ProfilesOrderController>(profiles.get());
    std::shared_ptr<Ui::Profiles::ProfilesListModel> profilesList =
        std::make_shared<Ui::Profiles::ProfilesListModel>(profiles, order, &list());
    // What each new media function model lists as the machine's outputs.
    QList<FakeAudioOutputs::Output> audioOutputs;
    std::shared_ptr<Ui::Macros::MacroListModel> macroList = std::make_shared<Ui::Macros::MacroListModel>();
    std::shared_ptr<Ui::KeyBinding::FunctionModelsFactory> factory =
        std::make_shared<Ui::KeyBinding::FunctionModelsFactory>(macroList, profilesList, [this] {
            auto outputs = std::make_unique<FakeAudioOutputs>();
            outputs->list = audioOutputs;
            return outputs;
        });
    Ui::KeyBinding::KeyBindingModel model{factory};
    Ui::KeyBinding::KeyBindingSubmodel &sub = *model.bindingModel();
    DeviceControllerPtr kestrel;
    DeviceControllerPtr falcon;
    std::vector<std::unique_ptr<Profiles::IProfilePropertyActualizer>> actualizers;
};

} // namespace KeyBindingTest
