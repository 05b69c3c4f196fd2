#pragma once

// A real profile collection over the key-bindings kind (and the macros kind,
// which macro bindings refer to), and fake devices whose key-binding feature
// records every write.

#include "BindingsFixtures.h"

#include "devices/abstraction/common/Fakes.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/controllers/ActualizedProfileController.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/macros/MacrosProperty.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QThreadPool>

namespace BindingsTest {

using DeviceProtocol::Bindings::BindingsHash;

// Every call that reaches the feature, in order.
class RecordingBindings : public DeviceProtocol::IBindings
{
    Q_OBJECT

public:
    using IBindings::IBindings;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    std::optional<bool> isEnabled() const override { return held.enabled; }
    BindingsHash bindings() const override { return held.bindings; }
    void setEnabled(bool enabled) override
    {
        calls.append(enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        written.enabled = enabled;
    }
    void setBindings(const BindingsHash &bindings) override
    {
        calls.append(QStringLiteral("bindings"));
        written.bindings = bindings;
        tables.append(bindings);
    }

    // What the device itself reports.
    struct
    {
        std::optional<bool> enabled;
        BindingsHash bindings;
    } held;
    struct
    {
        std::optional<bool> enabled;
        BindingsHash bindings;
    } written;
    QStringList calls;
    QList<BindingsHash> tables;

    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }
    void report(bool enabled, const BindingsHash &bindings)
    {
        held = {enabled, bindings};
        emit enabledChanged(enabled);
        emit bindingsChanged();
        emit executionRequested(Layer::Common, Id::Key_A, bindings.value(Layer::Common).value(Id::Key_A));
    }
};

// Makes the macros kind without an actualizer or resolver of its own.
class MacrosFactory : public Profiles::IProfilePropertyFactory
{
public:
    std::type_index propertyType() const override { return typeid(Profiles::MacrosProperty); }
    bool supportsProperty(const DeviceManifest::Manifest &manifest) const override
    {
        return manifest.hasConfig(FeatureId::Macros);
    }
    std::unique_ptr<Profiles::IProfileProperty> createProperty(const DeviceManifest::Manifest &) const override
    {
        return std::make_unique<Profiles::MacrosProperty>();
    }
    std::unique_ptr<Profiles::IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &) const override
    {
        return {};
    }
    std::unique_ptr<Profiles::IProfilePropertyResolver> createResolver(const DeviceControllerPtr &) const override
    {
        return {};
    }
};

// A fresh collection with one profile, active and default.
struct Collection
{
    Collection()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
        provider->registerFactory(std::make_shared<Profiles::KeyBindingsPropertyFactory>(nullptr));
        provider->registerFactory(std::make_shared<MacrosFactory>());
        io = std::make_shared<Profiles::ProfileIo>(provider, nullptr, nullptr);
        toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        manager = std::make_shared<Profiles::ProfilesManager>(provider, io, nullptr, toasts);
        manager->init();
    }
    ~Collection() { QThreadPool::globalInstance()->waitForDone(); }

    Global::ProfileId first() const { return manager->defaultProfileId(); }
    Profiles::ProfilePtr profile(const Global::ProfileId &id) const { return manager->profile(id); }
    Profiles::ProfilePtr active() const { return profile(manager->activeProfileId()); }

    Profiles::ProfilePropertyFactoriesProviderPtr provider;
    Profiles::ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts;
    std::shared_ptr<Profiles::ProfilesManager> manager;
};

// A device of a made-up model, with or without its key-binding and macros
// features attached.
struct Device
{
    explicit Device(const DeviceManifest::Manifest &manifest, bool withBindings = true, bool withMacros = false)
        : protocol(Fakes::FakeProtocol::create(manifest))
    {
        protocol->setStatus(DeviceProtocol::IProtocol::Status::Ok);
        if (withBindings) {
            bindings = std::make_shared<RecordingBindings>(protocol);
            protocol->addFeature(bindings);
        }
        if (withMacros) {
            macros = std::make_shared<Fakes::FakeMacros>(protocol);
            protocol->addFeature(macros);
        }
        controller = DeviceController::create(protocol);
    }

    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<RecordingBindings> bindings;
    std::shared_ptr<Fakes::FakeMacros> macros;
    DeviceControllerPtr controller;
};

} // namespace BindingsTest
