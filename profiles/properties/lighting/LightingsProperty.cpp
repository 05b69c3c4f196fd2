#include "profiles/properties/lighting/LightingsProperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <cereal/archives/json.hpp>

#include <QMetaEnum>

#include <typeinfo>

NV_LOGGING_CATEGORY(lcLightingsProperty, "profile.prop.lightings")

namespace Profiles {

struct LightingsSubproperty::Impl
{
    std::shared_ptr<GeneralLightingSubproperty> generalLighting;
    std::shared_ptr<CustomLightingSubproperty> customLighting;
    Lightings::LightingMode mode = Lightings::LightingMode::General;
    bool enabled = true;
};

LightingsSubproperty::LightingsSubproperty(const std::shared_ptr<LightingDataProvider> &provider, QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().generalLighting = std::make_shared<GeneralLightingSubproperty>(provider);
    impl().customLighting = std::make_shared<CustomLightingSubproperty>(provider);
    connectLightingSubproperties();
}

LightingsSubproperty::LightingsSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().generalLighting = std::make_shared<GeneralLightingSubproperty>();
    impl().customLighting = std::make_shared<CustomLightingSubproperty>();
    connectLightingSubproperties();
}

LightingsSubproperty::LightingsSubproperty(const LightingsSubproperty &other)
    : IProfileSubproperty(other.parent())
    , m_impl(std::make_unique<Impl>())
{
    impl().generalLighting = std::static_pointer_cast<GeneralLightingSubproperty>(other.impl().generalLighting->clone());
    impl().customLighting = std::static_pointer_cast<CustomLightingSubproperty>(other.impl().customLighting->clone());
    impl().mode = other.impl().mode;
    impl().enabled = other.impl().enabled;
    connectLightingSubproperties();
}

LightingsSubproperty::~LightingsSubproperty() = default;

bool LightingsSubproperty::isEnabled() const
{
    return impl().enabled;
}

void LightingsSubproperty::setEnabled(bool enabled)
{
    if (impl().enabled == enabled)
        return;
    impl().enabled = enabled;
    emit enabledChanged();
    emit changed();
}

Lightings::LightingMode LightingsSubproperty::mode() const
{
    return impl().mode;
}

void LightingsSubproperty::setMode(Lightings::LightingMode mode)
{
    if (impl().mode == mode)
        return;
    impl().mode = mode;
    emit modeChanged();
    emit changed();
}

std::shared_ptr<GeneralLightingSubproperty> LightingsSubproperty::generalLighting() const
{
    return impl().generalLighting;
}

std::shared_ptr<CustomLightingSubproperty> LightingsSubproperty::customLighting() const
{
    return impl().customLighting;
}

void LightingsSubproperty::setDataProvider(const std::shared_ptr<LightingDataProvider> &provider)
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().generalLighting->setDataProvider(provider);
    impl().customLighting->setDataProvider(provider);
}

void LightingsSubproperty::resetToDefaults()
{
    bool any = false;
    if (!impl().enabled) {
        impl().enabled = true;
        any = true;
        emit enabledChanged();
    }
    if (impl().mode != Lightings::LightingMode::General) {
        impl().mode = Lightings::LightingMode::General;
        any = true;
        emit modeChanged();
    }
    disconnectLightingSubproperties();
    const auto mark = [&any] { any = true; };
    connect(impl().generalLighting.get(), &IProfileSubproperty::changed, this, mark);
    connect(impl().customLighting.get(), &IProfileSubproperty::changed, this, mark);
    impl().generalLighting->resetToDefaults();
    impl().customLighting->resetToDefaults();
    disconnectLightingSubproperties();
    connectLightingSubproperties();
    if (any)
        emit changed();
}

std::shared_ptr<IProfileSubproperty> LightingsSubproperty::clone() const
{
    return std::make_shared<LightingsSubproperty>(*this);
}

void LightingsSubproperty::connectLightingSubproperties()
{
    connect(impl().generalLighting.get(), &IProfileSubproperty::changed, this, &IProfileSubproperty::changed);
    connect(impl().customLighting.get(), &IProfileSubproperty::changed, this, &IProfileSubproperty::changed);
}

void LightingsSubproperty::disconnectLightingSubproperties()
{
    disconnect(impl().generalLighting.get(), nullptr, this, nullptr);
    disconnect(impl().customLighting.get(), nullptr, this, nullptr);
}

namespace {

std::string modeText(Lightings::LightingMode mode)
{
    const QMetaEnum meta = QMetaEnum::fromType<Lightings::LightingMode>();
    return meta.valueToKey(int(mode));
}

Lightings::LightingMode modeFromText(const std::string &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<Lightings::LightingMode>();
    bool ok = false;
    const int value = meta.keyToValue(text.c_str(), &ok);
    if (!ok)
        throw cereal::Exception("Failed to convert \"" + text + "\" to \"" + typeid(Lightings::LightingMode).name()
                                + "\".");
    return Lightings::LightingMode(value);
}

} // namespace

template <class Archive>
void LightingsSubproperty::save(Archive &archive, std::uint32_t /*version*/) const
{
    archive(cereal::make_nvp("enabled", impl().enabled), cereal::make_nvp("mode", modeText(impl().mode)),
            cereal::make_nvp("generalModeData", *impl().generalLighting),
            cereal::make_nvp("customModeData", *impl().customLighting));
}

template <class Archive>
void LightingsSubproperty::load(Archive &archive, std::uint32_t /*version*/)
{
    bool enabled = true;
    std::string mode;
    archive(cereal::make_nvp("enabled", enabled), cereal::make_nvp("mode", mode));
    impl().mode = modeFromText(mode);
    impl().enabled = enabled;
    archive(cereal::make_nvp("generalModeData", *impl().generalLighting),
            cereal::make_nvp("customModeData", *impl().customLighting));
}

template void LightingsSubproperty::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive &, std::uint32_t) const;
template void LightingsSubproperty::load<cereal::JSONInputArchive>(cereal::JSONInputArchive &, std::uint32_t);

LightingsProperty::LightingsProperty(QObject *parent)
    : PropertyBase(parent)
{
}

LightingsProperty::~LightingsProperty() = default;

void LightingsProperty::handOverTo(QThread *thread)
{
    PropertyBase::handOverTo(thread);
    for (const Subs *subs : {&this->subs(), &keptAside()}) {
        for (const auto &[key, sub] : *subs) {
            sub->generalLighting()->moveToThread(thread);
            sub->customLighting()->moveToThread(thread);
        }
    }
}

std::shared_ptr<LightingsSubproperty> LightingsProperty::makeDefaultSubproperty(const QString &key)
{
    return std::make_shared<LightingsSubproperty>(LightingDataProvider::find(key));
}

bool LightingsProperty::attachDataProvider(const QString &key, LightingsSubproperty &sub)
{
    const std::shared_ptr<LightingDataProvider> provider = LightingDataProvider::find(key);
    if (!provider) {
        qCWarning(lcLightingsProperty) << "No lighting data for" << key << "- its stored lighting is kept aside";
        return false;
    }
    // The general half replaces a general lighting stored without an effect.
    sub.setDataProvider(provider);
    return true;
}

} // namespace Profiles

CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::LightingsProperty, "LightingsProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::LightingsSubproperty, "LightingsSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Profiles::LightingsProperty)
CEREAL_REGISTER_DYNAMIC_INIT(tavrin_profiles_properties_lighting)
