#pragma once

#include "profiles/core/IProfileProperty.h"
#include "profiles/core/Serialization.h"

#include <QThread>

#include <memory>
#include <unordered_map>

namespace Profiles {

// The common body of a property kind: a map from the device-model key to
// one subproperty of class Sub. Derived is the concrete property (CRTP) and
// must be default-constructible.
//
// A kind registers its stored names, its base relation and its versions in
// its .cpp (after including the JSON archive). In a static library nothing
// else refers to that unit, so it adds CEREAL_REGISTER_DYNAMIC_INIT(<unit>)
// there and the program keeps it with CEREAL_FORCE_DYNAMIC_INIT(<unit>) in
// a unit it links.
template <class Derived, class Sub>
class PropertyBase : public IProfileProperty
{
public:
    using Subproperty = Sub;
    using Subs = std::unordered_map<QString, std::shared_ptr<Sub>>;

    void resetToDefaults() override
    {
        bool any = false;
        for (const auto &[key, sub] : m_subs)
            any = sub->resetToDefaults() || any;
        if (any)
            emit changed();
    }

    std::shared_ptr<IProfileProperty> clone() const override
    {
        auto copy = std::make_shared<Derived>();
        for (const auto &[key, sub] : m_subs)
            copy->adopt(key, std::static_pointer_cast<Sub>(sub->clone()));
        return copy;
    }

    std::shared_ptr<IProfileSubproperty> subproperty(const QString &key) override
    {
        if (const auto found = m_subs.find(key); found != m_subs.end())
            return found->second;
        auto sub = std::make_shared<Sub>();
        adopt(key, sub);
        return sub;
    }

    void handOverTo(QThread *thread) override
    {
        moveToThread(thread);
        for (const auto &[key, sub] : m_subs)
            sub->moveToThread(thread);
    }

    const Subs &subs() const { return m_subs; }

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t /*version*/)
    {
        archive(cereal::make_nvp("subs", m_subs));
        if constexpr (Archive::is_loading::value) {
            // An empty pointer in a document holds no settings: drop it.
            for (auto it = m_subs.begin(); it != m_subs.end();) {
                if (!it->second) {
                    it = m_subs.erase(it);
                } else {
                    connectSub(it->second.get());
                    ++it;
                }
            }
        }
    }

protected:
    void adopt(const QString &key, const std::shared_ptr<Sub> &sub)
    {
        m_subs[key] = sub;
        connectSub(sub.get());
    }

private:
    void connectSub(Sub *sub)
    {
        QObject::connect(sub, &IProfileSubproperty::changed, this, &IProfileProperty::changed);
    }

    Subs m_subs;
};

} // namespace Profiles
