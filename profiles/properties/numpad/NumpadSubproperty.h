#pragma once

#include "keys/ids/DeviceKey.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/numpad/NumpadImage.h"

#include <QHash>
#include <QSet>

#include <cstdint>
#include <memory>

namespace Profiles {

// The picture of each numpad image key of one model. Holds exactly the
// eight image keys.
class NumpadSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    using Images = QHash<DeviceKey::Id, Numpad::Image>;

    explicit NumpadSubproperty(QObject *parent = nullptr);
    ~NumpadSubproperty() override;

    // Test a key against these before image or setImage.
    [[nodiscard]] static QSet<DeviceKey::Id> supportedKeys();
    [[nodiscard]] static Images defaultImages();
    // Where editing starts when the user picks `type` for a key.
    [[nodiscard]] static Numpad::Image defaultImage(Numpad::ImageType type);

    [[nodiscard]] Numpad::Image image(DeviceKey::Id key) const;
    [[nodiscard]] Images images() const;
    // Stores the normalized image.
    void setImage(DeviceKey::Id key, const Numpad::Image &image);

    void resetToDefaults() override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> clone() const override;

    // A read table is brought to the eight keys (missing ones from the
    // defaults, others dropped) and its images normalized.
    template <class Archive>
    void save(Archive &archive, std::uint32_t version) const;
    template <class Archive>
    void load(Archive &archive, std::uint32_t version);

signals:
    void imageChanged(DeviceKey::Id key, Profiles::Numpad::Image image);

private:
    bool storeImage(DeviceKey::Id key, const Numpad::Image &image);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
