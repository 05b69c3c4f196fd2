#pragma once

#include "devices/abstraction/IMouse.h"
#include "profiles/core/IProfileProperty.h"

#include <QList>
#include <QMetaType>

#include <cstdint>
#include <memory>

namespace Profiles {

namespace MouseDpi {

struct DpiLevel
{
    int value = 0;
    bool enabled = false;
    // The mouse's current level.
    bool selected = false;

    friend bool operator==(const DpiLevel &, const DpiLevel &) = default;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version);
};

// In the mouse's level order.
using DpiConfig = QList<DpiLevel>;

// Level by level, order and count kept; device flag bits other than enabled
// and selected are dropped on the way in.
[[nodiscard]] DeviceProtocol::Mouse::DpiConfig toDeviceDpiConfig(const DpiConfig &config);
[[nodiscard]] DpiConfig fromDeviceDpiConfig(const DeviceProtocol::Mouse::DpiConfig &config);

} // namespace MouseDpi

// The DPI levels of one mouse model.
class MouseDpiSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    explicit MouseDpiSubproperty(QObject *parent = nullptr);
    ~MouseDpiSubproperty() override;

    [[nodiscard]] static int minDpi();
    [[nodiscard]] static int maxDpi();
    [[nodiscard]] static int dpiStep();
    // A mouse takes at most this many levels: the protocol counts them in
    // one byte. Lists read from files and imports are cut to it.
    [[nodiscard]] static int maxLevels();
    [[nodiscard]] static MouseDpi::DpiConfig defaultDpiConfig();
    // `value` clamped into the range and rounded to the step, halves away
    // from zero.
    [[nodiscard]] static int snappedValue(int value);

    [[nodiscard]] MouseDpi::DpiConfig dpiConfig() const;
    // Stores the list as given: it may come straight from the mouse.
    void setDpiConfig(const MouseDpi::DpiConfig &config);
    void setLevelValue(int index, int value);
    // The last enabled level cannot be switched off; such a call is ignored.
    void setLevelEnabled(int index, bool enabled);

    void resetToDefaults() override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> clone() const override;

    // Read lists are brought to what the setters allow (at most maxLevels
    // levels, values on the grid and in range, one level enabled at least,
    // exactly one selected).
    template <class Archive>
    void save(Archive &archive, std::uint32_t version) const;
    template <class Archive>
    void load(Archive &archive, std::uint32_t version);

signals:
    void dpiConfigChanged(Profiles::MouseDpi::DpiConfig config);

private:
    void store(const MouseDpi::DpiConfig &config);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles

Q_DECLARE_METATYPE(Profiles::MouseDpi::DpiLevel)
