#include "profiles/properties/bindings/KeyBindingsProperty.h"

#include "profiles/properties/bindings/BindingRecord.h"

#include "foundation/Logging.h"

#include <cereal/archives/json.hpp>

#include <algorithm>
#include <vector>

CEREAL_CLASS_VERSION(Profiles::KeyBindingsProperty, 1000)
CEREAL_CLASS_VERSION(Profiles::KeyBindingsSubproperty, 1000)

NV_STATIC_LOGGING_CATEGORY(lcKeyBindingsProperty, "profile.prop.key_binding")

namespace Profiles {

using KeyBindings::Binding;
using KeyBindings::Bindings;
using KeyBindings::KeyLayer;

namespace {

// One layer's table as a list of key and binding pairs, in key order so a
// document comes out the same each time.
struct TableRecord
{
    Bindings *table;

    template <class Archive>
    void save(Archive &archive) const
    {
        std::vector<DeviceKey::Id> keys(table->keyBegin(), table->keyEnd());
        std::sort(keys.begin(), keys.end());
        archive(cereal::make_size_tag(static_cast<cereal::size_type>(keys.size())));
        for (const DeviceKey::Id key : keys) {
            std::string name = KeyBindings::Records::keyText(key);
            Binding binding = table->value(key);
            archive(cereal::make_map_item(name, binding));
        }
    }

    template <class Archive>
    void load(Archive &archive)
    {
        cereal::size_type size = 0;
        archive(cereal::make_size_tag(size));
        table->clear();
        table->reserve(qsizetype(size));
        for (cereal::size_type i = 0; i < size; ++i) {
            std::string name;
            Binding binding;
            archive(cereal::make_map_item(name, binding));
            const DeviceKey::Id key = KeyBindings::Records::keyFromText(name);
            // A stored default is no binding; the last entry of a key wins.
            if (DeviceProtocol::Bindings::isDefault(binding))
                table->remove(key);
            else
                table->insert(key, binding);
        }
    }
};

struct LayersRecord
{
    KeyBindingsSubproperty::LayerBindings *layers;

    template <class Archive>
    void save(Archive &archive) const
    {
        std::vector<KeyLayer> order;
        for (const auto &[layer, table] : *layers)
            order.push_back(layer);
        std::sort(order.begin(), order.end());
        archive(cereal::make_size_tag(static_cast<cereal::size_type>(order.size())));
        for (const KeyLayer layer : order) {
            std::string name = KeyBindings::Records::enumText(layer);
            TableRecord table{&layers->at(layer)};
            archive(cereal::make_map_item(name, table));
        }
    }

    template <class Archive>
    void load(Archive &archive)
    {
        cereal::size_type size = 0;
        archive(cereal::make_size_tag(size));
        layers->clear();
        for (cereal::size_type i = 0; i < size; ++i) {
            std::string name;
            Bindings read;
            TableRecord table{&read};
            archive(cereal::make_map_item(name, table));
            // The first element of a layer wins.
            layers->emplace(KeyBindings::Records::enumFromText<KeyLayer>(name), std::move(read));
        }
    }
};

} // namespace

template <class Archive>
void KeyBindingsSubproperty::save(Archive &archive, std::uint32_t) const
{
    bool enabled = isEnabled();
    LayerBindings copy = layerBindingsData();
    archive(cereal::make_nvp("enabled", enabled), cereal::make_nvp("layerBindingsData", LayersRecord{&copy}));
}

template <class Archive>
void KeyBindingsSubproperty::load(Archive &archive, std::uint32_t)
{
    archive(cereal::make_nvp("enabled", storedEnabled()),
            cereal::make_nvp("layerBindingsData", LayersRecord{&storedLayers()}));
}

template void KeyBindingsSubproperty::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive &, std::uint32_t) const;
template void KeyBindingsSubproperty::load<cereal::JSONInputArchive>(cereal::JSONInputArchive &, std::uint32_t);

KeyBindingsProperty::KeyBindingsProperty(QObject *parent)
    : PropertyBase(parent)
{
}

KeyBindingsProperty::~KeyBindingsProperty() = default;

std::shared_ptr<KeyBindingsSubproperty> KeyBindingsProperty::makeDefaultSubproperty(const QString &key)
{
    KeyBindingDataProviderPtr provider = KeyBindingDataProvider::find(key);
    if (!provider) {
        // A model whose key bindings come only through an attached device
        // has no defaults of its own: no layers, nothing to write.
        qCWarning(lcKeyBindingsProperty) << "No key-binding defaults for" << key;
        provider = std::make_shared<KeyBindingDataProvider>();
    }
    return std::make_shared<KeyBindingsSubproperty>(provider);
}

QList<KeyBindingsProperty::ExternalBinding> KeyBindingsProperty::externalBindings() const
{
    using namespace DeviceProtocol::Bindings;
    std::vector<QString> models;
    for (const auto &[key, sub] : subs())
        models.push_back(key);
    std::sort(models.begin(), models.end());
    QList<ExternalBinding> found;
    for (const QString &model : models) {
        const KeyBindingsSubproperty::LayerBindings &layers = subs().at(model)->layerBindingsData();
        std::vector<KeyLayer> order;
        for (const auto &[layer, table] : layers)
            order.push_back(layer);
        std::sort(order.begin(), order.end());
        for (const KeyLayer layer : order) {
            const Bindings &table = layers.at(layer);
            std::vector<DeviceKey::Id> keys(table.keyBegin(), table.keyEnd());
            std::sort(keys.begin(), keys.end());
            for (const DeviceKey::Id key : keys) {
                const Binding &binding = table[key];
                if (std::holds_alternative<OpenFileBinding>(binding.impl)
                    || std::holds_alternative<OpenFolderBinding>(binding.impl)
                    || std::holds_alternative<OpenBrowserBinding>(binding.impl)
                    || std::holds_alternative<WindowsShortcutBinding>(binding.impl))
                    found.append({model, layer, key, binding});
            }
        }
    }
    return found;
}

QStringList KeyBindingsProperty::externalActions() const
{
    using namespace DeviceProtocol::Bindings;
    QStringList actions;
    for (const ExternalBinding &external : externalBindings()) {
        const Binding &binding = external.binding;
        QString what;
        if (const auto *file = std::get_if<OpenFileBinding>(&binding.impl))
            what = QStringLiteral("open file \"%1\"").arg(file->url);
        else if (const auto *folder = std::get_if<OpenFolderBinding>(&binding.impl))
            what = QStringLiteral("open folder \"%1\"").arg(folder->url);
        else if (const auto *page = std::get_if<OpenBrowserBinding>(&binding.impl))
            what = QStringLiteral("open web page \"%1\"").arg(page->url);
        else if (const auto *shortcut = std::get_if<WindowsShortcutBinding>(&binding.impl))
            what = QStringLiteral("run %1").arg(QString::fromStdString(KeyBindings::Records::enumText(shortcut->action)));
        actions.append(QStringLiteral("%1 on %2 (%3, %4 layer)")
                           .arg(what, DeviceKey::toString(external.key), external.model,
                                QString::fromStdString(KeyBindings::Records::enumText(external.layer))));
    }
    return actions;
}

bool KeyBindingsProperty::attachDataProvider(const QString &key, KeyBindingsSubproperty &sub)
{
    const KeyBindingDataProviderPtr provider = KeyBindingDataProvider::find(key);
    if (!provider)
        return false;
    sub.setDataProvider(provider);
    return true;
}

} // namespace Profiles

CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::KeyBindingsProperty, "KeyBindingsProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::KeyBindingsSubproperty, "KeyBindingsSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Profiles::KeyBindingsProperty)
CEREAL_REGISTER_DYNAMIC_INIT(tavrin_profiles_key_bindings)
