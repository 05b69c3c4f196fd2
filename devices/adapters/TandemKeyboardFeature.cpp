#include "devices/adapters/TandemKeyboardFeature.h"

#include "devices/adapters/TandemTypeTable.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/TaskSequence.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/KeyboardFeature.h"

NV_LOGGING_CATEGORY(lcKeyboardAdapter, "tandem_protocol.keyboard")

using DeviceProtocol::Keyboard::GameModeFlag;
using DeviceProtocol::Keyboard::GameModeFlags;
using DeviceProtocol::Keyboard::GameModeState;

namespace {

constexpr TandemTypeTable gameModeFlagBits(std::array {
    std::pair { GameModeFlag::DisabledShiftTab, quint8(TD_Keyboard_ConfigFlag_ShiftTab) },
    std::pair { GameModeFlag::DisabledAltF4, quint8(TD_Keyboard_ConfigFlag_AltF4) },
    std::pair { GameModeFlag::DisabledWindowsKey, quint8(TD_Keyboard_ConfigFlag_WinKey) },
    std::pair { GameModeFlag::DisabledAltTab, quint8(TD_Keyboard_ConfigFlag_AltTab) },
});

Tandem::KeyboardConfig toProtocolConfig(GameModeFlags flags)
{
    quint8 bits = 0;
    for (const auto &[flag, bit] : gameModeFlagBits.rows())
        if (flags.testFlag(flag))
            bits |= bit;
    return Tandem::KeyboardConfig { bits };
}

GameModeFlags fromProtocolConfig(const Tandem::KeyboardConfig &config)
{
    GameModeFlags flags;
    for (const auto &[flag, bit] : gameModeFlagBits.rows())
        flags.setFlag(flag, config.flags & bit);
    return flags;
}

GameModeState fromProtocolState(const Tandem::KeyboardState &state)
{
    return (state.flags & TD_Keyboard_StateFlag_GameModeEnabled) ? GameModeState::On : GameModeState::Off;
}

} // namespace

struct TandemKeyboardFeature::Impl
{
    GameModeFlags gameModeFlags;
    GameModeState gameModeState = GameModeState::Off;
    // The latest write still unanswered, with its number; later writes
    // start from it.
    std::optional<GameModeFlags> requested;
    quint64 lastWrite = 0;
    // The newest write whose answer has been taken: answers may be handled
    // out of order, and an older one never undoes a newer one.
    quint64 adoptedWrite = 0;
    // Our writes whose own notification has not come yet, oldest first: it
    // may come after their answer, even after a newer write's, and then says
    // nothing new.
    QList<GameModeFlags> unechoed;

    void setGameModeState(TandemKeyboardFeature *self, GameModeState state)
    {
        if (state == gameModeState)
            return;
        gameModeState = state;
        emit self->gameModeStateChanged();
    }
};

TandemKeyboardFeature::TandemKeyboardFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    connect(facade()->keyboardFeature(), &Tandem::KeyboardFeature::stateChanged, this,
            [this](TD_SessionId, const Tandem::KeyboardState &state) {
                impl().setGameModeState(this, fromProtocolState(state));
            });
    // What the keyboard reports by itself (a factory reset, another client);
    // the echo of a write of ours waits for its answer, or is dropped once
    // that has come. The notification names the session that made the change.
    connect(facade()->keyboardFeature(), &Tandem::KeyboardFeature::configChanged, this,
            [this](TD_SessionId session, const Tandem::KeyboardConfig &config) {
                const GameModeFlags flags = fromProtocolConfig(config);
                if (const Tandem::TandemFacade *own = facade(); own && session == own->sessionId()) {
                    // Older writes without an echo of their own changed nothing.
                    if (const qsizetype echoed = impl().unechoed.indexOf(flags); echoed >= 0) {
                        impl().unechoed.remove(0, echoed + 1);
                        return;
                    }
                }
                if (impl().requested || flags == impl().gameModeFlags)
                    return;
                impl().gameModeFlags = flags;
                emit configChanged();
            });
}

TandemKeyboardFeature::~TandemKeyboardFeature() = default;

QFuture<std::true_type> TandemKeyboardFeature::init()
{
    const auto owner = protocol();
    if (!owner)
        return FutureUtils::makeCompletionFuture();
    Tandem::KeyboardFeature *feature = owner->facade()->keyboardFeature();
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(name());
    // Continuations on the protocol's start context: the adapter's fields
    // stay on its thread and nothing runs once the device's teardown began.
    QObject *context = owner->untilTeardown();
    sequence->addTask([this, feature, context] {
        return FutureUtils::then(feature->getConfig(), context, [this](const Tandem::KeyboardConfig &config) {
            impl().gameModeFlags = fromProtocolConfig(config);
            return std::true_type {};
        });
    }, QStringLiteral("Init config"));
    sequence->addTask([this, feature, context] {
        return FutureUtils::then(feature->getState(), context, [this](const Tandem::KeyboardState &state) {
            impl().setGameModeState(this, fromProtocolState(state));
            return std::true_type {};
        });
    }, QStringLiteral("Init state"));
    return FutureUtils::onFailed(FutureUtils::TaskSequence::process(context, sequence), context,
                                 [this](const Tandem::BaseException &error) -> std::true_type {
                                     qCWarning(lcKeyboardAdapter).noquote() << protocol()->debugName() << error.what();
                                     throw TandemFeatureStorageCorruptedException(id());
                                 });
}

GameModeFlags TandemKeyboardFeature::gameModeFlags() const
{
    return impl().gameModeFlags;
}

GameModeFlags TandemKeyboardFeature::requestedGameModeFlags() const
{
    return impl().requested.value_or(impl().gameModeFlags);
}

void TandemKeyboardFeature::setGameModeFlags(GameModeFlags flags)
{
    const auto owner = protocol();
    if (!owner || flags == requestedGameModeFlags())
        return;
    impl().requested = flags;
    impl().unechoed.append(flags);
    const quint64 write = ++impl().lastWrite;
    auto confirmed = FutureUtils::then(owner->facade()->keyboardFeature()->setConfig(toProtocolConfig(flags)), this,
                                       [this, flags, write](std::true_type) {
                                           if (write > impl().adoptedWrite) {
                                               impl().adoptedWrite = write;
                                               impl().gameModeFlags = flags;
                                           }
                                           if (write == impl().lastWrite)
                                               impl().requested.reset();
                                           emit configChanged();
                                           return std::true_type {};
                                       });
    (void)FutureUtils::onFailed(confirmed, this, [this, flags, write](const QException &) {
        if (write == impl().lastWrite)
            impl().requested.reset();
        impl().unechoed.removeOne(flags);
        return std::true_type {};
    });
}

GameModeState TandemKeyboardFeature::gameModeState() const
{
    return impl().gameModeState;
}
