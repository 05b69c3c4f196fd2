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
// Derived may hide two hooks (called through the CRTP, not virtual):
// - `std::shared_ptr<Sub> makeDefaultSubproperty(const QString &key)`: the
//   defaults of a model seen for the first time; default-constructed here.
// - `bool attachDataProvider(const QString &key, Sub &sub)`: gives a read
//   subproperty its model's default-data provider; false when the model has
//   none (another installation's model, a dropped manifest). Such entries
//   are kept aside: never handed out, but written back so nothing is lost.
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

    using IProfileProperty::IProfileProperty;

    // One `changed` for the whole reset, and only when a subproperty changed.
    void resetToDefaults() override
    {
        for (const auto &[key, sub] : m_subs)
            QObject::disconnect(sub.get(), nullptr, this, nullptr);
        bool any = false;
        for (const auto &[key, sub] : m_subs) {
            QObject::connect(sub.get(), &IProfileSubproperty::changed, this, [&any] { any = true; });
            sub->resetToDefaults();
            QObject::disconnect(sub.get(), nullptr, this, nullptr);
        }
        if (any)
            emit changed();
        for (const auto &[key, sub] : m_subs)
            connectSub(sub.get());
    }

    std::shared_ptr<IProfileProperty> clone() const override
    {
        auto copy = std::make_shared<Derived>();
        copyInto(*copy);
        return copy;
    }

    std::shared_ptr<IProfileSubproperty> subproperty(const QString &key) override
    {
        return typedSubproperty(key);
    }

    std::shared_ptr<Sub> typedSubproperty(const QString &key)
    {
        if (const auto found = m_subs.find(key); found != m_subs.end())
            return found->second;
        std::shared_ptr<Sub> sub = static_cast<Derived *>(this)->makeDefaultSubproperty(key);
        adopt(key, sub);
        return sub;
    }

    void handOverTo(QThread *thread) override
    {
        moveToThread(thread);
        for (const auto &[key, sub] : m_subs)
            sub->moveToThread(thread);
        for (const auto &[key, sub] : m_keptAside)
            sub->moveToThread(thread);
    }

    const Subs &subs() const { return m_subs; }
    // Read entries of models without a default-data provider.
    const Subs &keptAside() const { return m_keptAside; }

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t /*version*/)
    {
        if constexpr (Archive::is_saving::value) {
            if (m_keptAside.empty()) {
                archive(cereal::make_nvp("subs", m_subs));
            } else {
                Subs all = m_keptAside;
                for (const auto &[key, sub] : m_subs)
                    all[key] = sub;
                archive(cereal::make_nvp("subs", all));
            }
        } else {
            Subs read;
            archive(cereal::make_nvp("subs", read));
            m_subs.clear();
            m_keptAside.clear();
            for (auto &[key, sub] : read) {
                // An empty pointer in a document holds no settings: drop it.
                if (!sub)
                    continue;
                if (static_cast<Derived *>(this)->attachDataProvider(key, *sub)) {
                    connectSub(sub.get());
                    m_subs.emplace(key, std::move(sub));
                } else {
                    m_keptAside.emplace(key, std::move(sub));
                }
            }
        }
    }

protected:
    std::shared_ptr<Sub> makeDefaultSubproperty(const QString & /*key*/) { return std::make_shared<Sub>(); }
    bool attachDataProvider(const QString & /*key*/, Sub & /*sub*/) { return true; }

    void adopt(const QString &key, const std::shared_ptr<Sub> &sub)
    {
        if (const auto found = m_subs.find(key); found != m_subs.end())
            QObject::disconnect(found->second.get(), nullptr, this, nullptr);
        m_subs[key] = sub;
        m_keptAside.erase(key);
        connectSub(sub.get());
    }

    // Clones every subproperty, the kept-aside ones included, into `copy`.
    void copyInto(Derived &copy) const
    {
        for (const auto &[key, sub] : m_subs)
            copy.adopt(key, std::static_pointer_cast<Sub>(sub->clone()));
        for (const auto &[key, sub] : m_keptAside)
            copy.m_keptAside.emplace(key, std::static_pointer_cast<Sub>(sub->clone()));
    }

private:
    void connectSub(Sub *sub)
    {
        QObject::connect(sub, &IProfileSubproperty::changed, this, &IProfileProperty::changed);
    }

    Subs m_subs;
    Subs m_keptAside;
};

} // namespace Profiles
