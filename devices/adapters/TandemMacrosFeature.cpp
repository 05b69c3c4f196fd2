#include "devices/adapters/TandemMacrosFeature.h"

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/adapters/TandemFeatureWorkarounds.h"
#include "devices/adapters/TandemMacrosHelpers.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "devices/tandem/TandemIdsMapper.h"
#include "foundation/AsyncProperty.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/TaskSequence.h"
#include "foundation/WorkTracker.h"
#include "keys/ids/HidKeyTable.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/MacrosFeature.h"
#include "protocol/wire/Exceptions.h"

#include <QDebug>
#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcMacrosAdapter, "tandem_protocol.macros")

using DeviceProtocol::Bindings::BindingLayer;
using DeviceProtocol::Macros::Macro;
using MacroList = QList<Macro>;
using IdsMapping = QHash<TD_Macros_MacroId, QUuid>;

namespace {

// A macro's keys are what the user typed: the log gets ids, modes and sizes.
QString summary(const MacroList &macros)
{
    QStringList parts;
    for (const Macro &macro : macros)
        parts << QStringLiteral("Macro{%1; %2; %3 events}")
                     .arg(macro.id.toString(QUuid::WithoutBraces),
                          QString::fromLatin1(QMetaEnum::fromType<DeviceProtocol::Macros::PlaybackMode>().valueToKey(
                              int(macro.config.playbackMode))))
                     .arg(macro.events.size());
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

constexpr quint16 fn1Bit = 0x8000;
constexpr quint16 macroIdsPerRequest = 120;
constexpr quint16 eventsPerRequest = 60;

DeviceKey::Id modifierKey(int bit)
{
    switch (bit) {
    case 1: return DeviceKey::Id::Key_LeftCtrl;
    case 2: return DeviceKey::Id::Key_LeftShift;
    case 4: return DeviceKey::Id::Key_LeftAlt;
    case 8: return DeviceKey::Id::Key_LeftGui;
    case 16: return DeviceKey::Id::Key_RightCtrl;
    case 32: return DeviceKey::Id::Key_RightShift;
    case 64: return DeviceKey::Id::Key_RightAlt;
    default: return DeviceKey::Id::Key_RightGui;
    }
}

struct SharedData
{
    QList<TD_Macros_MacroId> ids;
    QHash<TD_Macros_MacroId, ProtocolMacro> records;
};

} // namespace

struct TandemMacrosFeature::Impl
{
    std::unique_ptr<FutureUtils::AsyncProperty<MacroList>> macrosProperty;
    quint8 modifiersState = 0;
    QHash<int, DeviceKey::Id> tandemKeysMapping;
    QHash<DeviceKey::Id, int> keysMapping;
    TandemWorkarounds::HidKeyMapper hidKeyMapper;
    bool featureDisabled = false;
    // The list last asked for: one written while it differs is followed by
    // another write at once.
    MacroList requested;
    // The writes' request sequences, which run to their end also when the
    // property no longer waits for them.
    FutureUtils::WorkTracker sequences;
};

TandemMacrosFeature::TandemMacrosFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    impl().featureDisabled = TandemWorkarounds::isMacrosFeatureDisabled(protocol->modelName());
    impl().macrosProperty = std::make_unique<FutureUtils::AsyncProperty<MacroList>>(
        QStringLiteral("Macros"), [this](const MacroList &macros) { return writeMacros(macros); },
        std::chrono::milliseconds::zero(), &lcMacrosAdapter());
    connect(impl().macrosProperty.get(), &FutureUtils::AsyncPropertyBase::valueChanged, this,
            &TandemMacrosFeature::macrosChanged);
    impl().hidKeyMapper = TandemWorkarounds::getHidKeyMapper(*protocol);

    // Without a key-binding section both maps stay empty: every physical key
    // report is then invalid.
    if (const auto config = protocol->manifest().config<DeviceManifest::FeatureId::KeyBinding>()) {
        const auto add = [this](const QHash<DeviceKey::Id, int> &map) {
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                impl().keysMapping.insert(it.key(), it.value());
                impl().tandemKeysMapping.insert(it.value(), it.key());
            }
        };
        add(config->mapping.base);
        if (protocol->physicalLayout() != DeviceProtocol::DeviceLayout::PhysicalLayout::Unspecified)
            add(config->mapping.diff.value(protocol->physicalLayout()));
    }

    connect(facade()->macrosFeature(), &Tandem::MacrosFeature::inputEvent, this,
            [this](const Tandem::MacroEvent::Event &event) { onInputEvent(event); });
}

TandemMacrosFeature::~TandemMacrosFeature() = default;

QFuture<std::true_type> TandemMacrosFeature::init()
{
    if (impl().featureDisabled)
        return FutureUtils::makeCompletionFuture();
    Tandem::MacrosFeature *feature = facade()->macrosFeature();
    auto data = std::make_shared<SharedData>();
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(protocol()->debugName());
    sequence->addTask([this, feature, data] {
        return FutureUtils::then(feature->getAllMacros(), untilTeardown(), [data](const QList<TD_Macros_MacroId> &ids) {
            data->ids = ids;
            return std::true_type {};
        });
    }, QStringLiteral("Get macros"));
    sequence->addTask([this, feature, data] {
        auto fetch = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("FetchMacrosData"));
        for (const TD_Macros_MacroId macroId : std::as_const(data->ids)) {
            fetch->addTask([this, feature, data, macroId] {
                return FutureUtils::then(feature->getMacroConfig(macroId), untilTeardown(), [data, macroId](const Tandem::MacroConfig &config) {
                    data->records[macroId].config = config;
                    return std::true_type {};
                });
            }, QStringLiteral("Get macro %1 config").arg(macroId));
            fetch->addTask([this, feature, data, macroId] {
                return FutureUtils::then(feature->getMacroName(macroId), untilTeardown(), [data, macroId](const QString &name) {
                    data->records[macroId].name = name;
                    return std::true_type {};
                });
            }, QStringLiteral("Get macro %1 name").arg(macroId));
            fetch->addTask([this, feature, data, macroId] {
                auto events = FutureUtils::then(feature->getAllMacroEvents(macroId), untilTeardown(),
                                                [data, macroId](const QList<Tandem::MacroEvent> &list) {
                                                    data->records[macroId].events = list;
                                                    return std::true_type {};
                                                });
                // A device that announces an empty list and then sends items
                // holds no usable events.
                return FutureUtils::onFailed(events, untilTeardown(), [this](const Tandem::TooManyItems &error) -> std::true_type {
                    if (error.expected() != 0)
                        error.raise();
                    qCWarning(lcMacrosAdapter).noquote() << protocol()->debugName() << "ignore" << error.what()
                                                  << " during macro event fetching";
                    return std::true_type {};
                });
            }, QStringLiteral("Get macro %1 events").arg(macroId));
        }
        return FutureUtils::TaskSequence::process(untilTeardown(), fetch);
    }, QStringLiteral("Get macros data"));
    sequence->addTask([this, data] {
        const QString name = protocol()->debugName();
        MacroList list;
        IdsMapping mapping;
        for (const TD_Macros_MacroId macroId : std::as_const(data->ids)) {
            const auto record = data->records.constFind(macroId);
            if (record == data->records.constEnd()) {
                qCWarning(lcMacrosAdapter).noquote() << name << "Macro with ID" << macroId << "not found";
                continue;
            }
            auto macro = TandemMacrosHelpers::fromTandemMacro(*record);
            if (!macro) {
                qCWarning(lcMacrosAdapter).noquote() << name << "Invalid macro with ID" << macroId;
                continue;
            }
            macro->id = QUuid::createUuid();
            mapping.insert(macroId, macro->id);
            list.append(*macro);
        }
        qCDebug(lcMacrosAdapter).noquote() << name << "Initial macros:" << summary(list);
        impl().macrosProperty->setValue(list);
        qCDebug(lcMacrosAdapter).noquote() << name << "Initial mapping:" << mapping;
        protocol()->idsMapper()->setMacroIdsMapping(mapping);
        return FutureUtils::makeCompletionFuture();
    }, QStringLiteral("Store macros"));
    sequence->addTask([feature] {
        return feature->startRecording({TD_Macros_InputEventType_PhysicalKeyPress,
                                        TD_Macros_InputEventType_PhysicalKeyRelease,
                                        TD_Macros_InputEventType_VerticalScroll});
    }, QStringLiteral("Start recording"));

    return FutureUtils::onFailed(FutureUtils::TaskSequence::process(untilTeardown(), sequence), untilTeardown(),
                                 [this](const Tandem::BaseException &error) -> std::true_type {
                                     qCWarning(lcMacrosAdapter).noquote() << protocol()->debugName() << error.what();
                                     throw TandemFeatureStorageCorruptedException(id());
                                 });
}

QList<Macro> TandemMacrosFeature::macros() const
{
    return impl().macrosProperty->value().value_or(MacroList {});
}

void TandemMacrosFeature::setMacros(const MacroList &macros)
{
    const QString name = protocol()->debugName();
    qCDebug(lcMacrosAdapter).noquote() << name << "Attempting to set macros:" << summary(macros);
    // Profiles are outside data: what the device cannot hold is refused here.
    if (const auto problem = TandemMacrosHelpers::writeProblem(macros)) {
        qCWarning(lcMacrosAdapter).noquote() << name << "Macros not written:" << *problem;
        return;
    }
    impl().requested = macros;
    // From here on, whichever of this write and a bindings write comes
    // first, a binding to one of these macros waits for its device id.
    if (!impl().featureDisabled) {
        TandemIdsMapper *mapper = protocol()->idsMapper();
        const auto &property = *impl().macrosProperty;
        if (property.state() != FutureUtils::AsyncPropertyBase::Ready || property.value() != macros)
            mapper->beginMacrosWrite();
        else if (mapper->isWritingMacros()) // the device holds them already: no write follows
            mapper->endMacrosWrite(toProtocolMacros(macros).second);
    }
    impl().macrosProperty->update(macros);
}

QFuture<std::true_type> TandemMacrosFeature::finishWrites()
{
    return FutureUtils::whenAllEnded({impl().macrosProperty->flush(), impl().sequences.idle()});
}

QStringList TandemMacrosFeature::unfinishedWrites() const
{
    if (impl().macrosProperty->isWriting() || impl().sequences.busy())
        return {impl().macrosProperty->name()};
    return {};
}

void TandemMacrosFeature::abortPlayback()
{
    if (!impl().featureDisabled)
        (void)facade()->macrosFeature()->abortPlayback();
}

QFuture<std::true_type> TandemMacrosFeature::writeMacros(const MacroList &macros)
{
    if (impl().featureDisabled)
        return FutureUtils::makeCompletionFuture();
    const QString name = protocol()->debugName();
    qCDebug(lcMacrosAdapter).noquote() << name << "Set macros:" << summary(macros);
    // No device id names a profile macro while the list is rewritten.
    protocol()->idsMapper()->beginMacrosWrite();

    Tandem::MacrosFeature *feature = facade()->macrosFeature();
    // The device keeps at most 255 bytes of a name: cut between characters.
    MacroList named = macros;
    for (Macro &macro : named)
        macro.name = TandemMacrosHelpers::truncateUtf8(macro.name, TandemMacrosHelpers::maxNameBytes);
    const auto [deviceMacros, idsMapping] = toProtocolMacros(named);
    QList<TD_Macros_MacroId> ids;
    QStringList idTexts;
    for (const ProtocolMacro &macro : deviceMacros) {
        ids.append(macro.id);
        idTexts.append(QString::number(macro.id));
    }
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("ActualizeMacros"));
    sequence->addTask([feature, ids] { return feature->setAllMacros(ids, macroIdsPerRequest); },
                      QStringLiteral("Set macros: %1").arg(idTexts.join(u',')));
    for (const ProtocolMacro &macro : deviceMacros) {
        sequence->addTask([feature, macro] { return feature->setMacroConfig(macro.id, macro.config); },
                          QStringLiteral("Set macro %1 config").arg(macro.id));
        sequence->addTask([feature, macro] { return feature->setMacroName(macro.id, macro.name); },
                          QStringLiteral("Set macro %1 name").arg(macro.id));
        sequence->addTask([feature, macro] { return feature->setAllMacroEvents(macro.id, macro.events, eventsPerRequest); },
                          QStringLiteral("Set macro %1 events").arg(macro.id));
    }
    // A newer list asked for meanwhile is written right after this one
    // (a write cut short still runs to its end): the macros are still
    // being written until that one has ended.
    const QFuture<std::true_type> requests = impl().sequences.track(FutureUtils::TaskSequence::process(this, sequence), this);
    auto done = FutureUtils::then(requests, this,
                                  [this, macros, mapping = idsMapping](std::true_type) {
                                      const QString name = protocol()->debugName();
                                      if (impl().requested != macros) {
                                          qCDebug(lcMacrosAdapter).noquote() << name << "Macros actualized, a newer list follows";
                                          return std::true_type {};
                                      }
                                      qCDebug(lcMacrosAdapter).noquote() << name << "Macros actualized. Update mapping" << mapping;
                                      protocol()->idsMapper()->endMacrosWrite(mapping);
                                      return std::true_type {};
                                  });
    return FutureUtils::onFailed(done, this, [this, macros](const QException &error) -> std::true_type {
        // Also when the device went away mid-write.
        if (const auto owner = protocol()) {
            qCDebug(lcMacrosAdapter).noquote() << owner->debugName() << "Macros actualizing failed:" << error.what();
            // What the device now holds is unknown: no device id names a macro.
            if (impl().requested == macros)
                owner->idsMapper()->endMacrosWrite({});
        }
        error.raise();
        Q_UNREACHABLE();
    });
}

// Every key pressed on the device comes here, also while a macro is being
// recorded: the log names none of them.
void TandemMacrosFeature::onInputEvent(const Tandem::MacroEvent::Event &event)
{
    const QString name = protocol()->debugName();
    const auto &variant = event.variant();
    if (const auto *press = std::get_if<Tandem::MacroEvent::StandardKeyPress>(&variant)) {
        const auto usage = impl().hidKeyMapper(HidKey::KeypadPageId(press->key));
        const auto key = DeviceKey::fromHidKey(usage);
        if (!key) {
            qCWarning(lcMacrosAdapter).noquote() << name << "Key press of an unsupported HID usage dropped";
            return;
        }
        emitKey(*key, BindingLayer::Common, true);
    } else if (const auto *release = std::get_if<Tandem::MacroEvent::StandardKeyRelease>(&variant)) {
        const auto usage = impl().hidKeyMapper(HidKey::KeypadPageId(release->key));
        const auto key = DeviceKey::fromHidKey(usage);
        if (!key) {
            qCWarning(lcMacrosAdapter).noquote() << name << "Key release of an unsupported HID usage dropped";
            return;
        }
        emitKey(*key, BindingLayer::Common, false);
    } else if (const auto *physical = std::get_if<Tandem::MacroEvent::PhysicalKeyPress>(&variant)) {
        emitDeviceKey(physical->key, true);
    } else if (const auto *physicalUp = std::get_if<Tandem::MacroEvent::PhysicalKeyRelease>(&variant)) {
        emitDeviceKey(physicalUp->key, false);
    } else if (const auto *modifiers = std::get_if<Tandem::MacroEvent::ModifiersStateChange>(&variant)) {
        const quint8 mask = modifiers->modifiers;
        if (mask == impl().modifiersState) {
            qCWarning(lcMacrosAdapter).noquote() << name << "Device reports ModifiersStateChangeEvent with same state";
            return;
        }
        const quint8 changed = mask ^ impl().modifiersState;
        impl().modifiersState = mask;
        for (int bit = 1; bit <= 128; bit <<= 1)
            if (changed & bit)
                emitKey(modifierKey(bit), BindingLayer::Common, mask & bit);
    } else if (const auto *scroll = std::get_if<Tandem::MacroEvent::VerticalScroll>(&variant)) {
        const DeviceKey::Id key = scroll->delta > 0 ? DeviceKey::Id::Key_MouseScrollUp : DeviceKey::Id::Key_MouseScrollDown;
        emitKey(key, BindingLayer::Common, true);
        emitKey(key, BindingLayer::Common, false);
    } else {
        qCWarning(lcMacrosAdapter).noquote() << name << "Unhandled event:" << event.kind();
    }
}

void TandemMacrosFeature::emitDeviceKey(quint16 deviceKey, bool pressed)
{
    const int code = deviceKey & ~fn1Bit;
    const BindingLayer layer = (deviceKey & fn1Bit) ? BindingLayer::Fn1 : BindingLayer::Common;
    const DeviceKey::Id key = impl().tandemKeysMapping.value(code, DeviceKey::Id::None);
    if (key == DeviceKey::Id::None) {
        qCWarning(lcMacrosAdapter).noquote() << protocol()->debugName() << "Input of an unknown TD_Macros_DeviceKey dropped";
        return;
    }
    emitKey(key, layer, pressed);
}

void TandemMacrosFeature::emitKey(DeviceKey::Id key, BindingLayer layer, bool pressed)
{
    const auto owner = protocol();
    const auto layoutFeature = DeviceProtocol::featureAs<DeviceProtocol::IDeviceLayout>(*owner, DeviceManifest::FeatureId::DeviceLayout);
    NV_ASSERT(layoutFeature, QString());
    if (!impl().keysMapping.contains(key)) {
        qCWarning(lcMacrosAdapter).noquote() << owner->debugName()
                                      << (pressed ? "tried to emit a key press for an unsupported key"
                                                  : "tried to emit a key release for an unsupported key");
        return;
    }
    if (pressed)
        emit layoutFeature->keyPressed(key, layer);
    else
        emit layoutFeature->keyReleased(key, layer);
}
