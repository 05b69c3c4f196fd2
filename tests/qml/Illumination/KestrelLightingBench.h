#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace TestBench {

// The real lighting models on an emulated Kestrel with the program's
// profiles, active-profile controllers and actualizer, bound as the core
// model binds them; what the keyboard holds is read back by a fresh
// lightings adapter on its session.
class KestrelLightingBench : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)

public:
    explicit KestrelLightingBench(QObject *parent = nullptr);
    ~KestrelLightingBench() override;

    // The illumination model (an IlluminationModel).
    [[nodiscard]] QObject *model() const;

    // Plugs the keyboard in and binds the model; false when that failed.
    Q_INVOKABLE bool plugIn();
    // Takes the keyboard away as an unplug does: the model loses its device
    // and profile controller as the core model lets it go.
    Q_INVOKABLE void unplug();
    // Assigns these keys (DeviceKey::Id names, "Key_Q") to the current
    // layer as the selection area does: marked, then applied.
    Q_INVOKABLE void assignKeys(const QStringList &keys);
    // What the keyboard holds: {mode, general: {effect, direction, colorMode,
    // colors, speed, brightness}, layers: [{name, effect, colors}]}; effect
    // and direction by their names, colours as "#rrggbb" texts, empty when
    // the read failed.
    Q_INVOKABLE QVariantMap readBack() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace TestBench
