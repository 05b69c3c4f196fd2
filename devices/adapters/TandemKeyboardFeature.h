#pragma once

#include "devices/abstraction/IKeyboard.h"
#include "devices/adapters/TandemFeatureBase.h"

#include <memory>

// The keyboard's game-mode key locks and its game-mode state.
class TandemKeyboardFeature : public TandemFeatureBase<DeviceProtocol::IKeyboard>
{
    Q_OBJECT

public:
    explicit TandemKeyboardFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemKeyboardFeature() override;

    QFuture<std::true_type> init() override;
    // As the device last confirmed them.
    DeviceProtocol::Keyboard::GameModeFlags gameModeFlags() const override;
    void setGameModeFlags(DeviceProtocol::Keyboard::GameModeFlags flags) override;
    DeviceProtocol::Keyboard::GameModeState gameModeState() const override;

protected:
    DeviceProtocol::Keyboard::GameModeFlags requestedGameModeFlags() const override;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
