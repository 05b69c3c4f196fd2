#include "devices/adapters/TandemBindingFeature.h"

#include "devices/adapters/TandemBindingHelpers.h"
#include "devices/adapters/TandemFeatureWorkarounds.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "devices/tandem/TandemIdsMapper.h"
#include "foundation/AsyncProperty.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/TaskSequence.h"
#include "foundation/WorkTracker.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/BindingsFeature.h"

#include <QDebug>
#include <QMetaEnum>

#include <utility>
#include <variant>

NV_LOGGING_CATEGORY(lcBindingAdapter, "tandem_protocol.binding")

using namespace DeviceProtocol::Bindings;

namespace {

constexpr quint16 fn1Bit = 0x8000;

struct LayerKey
{
    BindingLayer layer;
    DeviceKey::Id key;
};

QString layerKeyText(BindingLayer layer, DeviceKey::Id key)
{
    if (layer == BindingLayer::Common)
        return DeviceKey::toString(key);
    return QString::fromLatin1(QMetaEnum::fromType<BindingLayer>().valueToKey(int(layer))) + u'+'
           + DeviceKey::toString(key);
}

QString enumName(BindingLayer layer)
{
    return QString::fromLatin1(QMetaEnum::fromType<BindingLayer>().valueToKey(int(layer)));
}

QString enumName(DeviceKey::Id key)
{
    return QString::fromLatin1(QMetaEnum::fromType<DeviceKey::Id>().valueToKey(int(key)));
}

QString enumName(BindingFunction function)
{
    return QString::fromLatin1(QMetaEnum::fromType<BindingFunction>().valueToKey(int(function)));
}

void put(BindingsHash &table, BindingLayer layer, DeviceKey::Id key, const Binding &binding)
{
    table[layer][key] = binding;
}

void drop(BindingsHash &table, BindingLayer layer, DeviceKey::Id key)
{
    auto found = table.find(layer);
    if (found == table.end())
        return;
    found->remove(key);
    if (found->isEmpty())
        table.erase(found);
}

// Drops every key bound to a macro from `table`: whether there was one.
bool forgetMacroBindingsIn(BindingsHash &table)
{
    bool forgot = false;
    for (const BindingLayer layer : table.keys()) {
        for (const DeviceKey::Id key : table.value(layer).keys()) {
            if (std::holds_alternative<MacroBinding>(table.value(layer).value(key).impl)) {
                drop(table, layer, key);
                forgot = true;
            }
        }
    }
    return forgot;
}

} // namespace

struct TandemBindingFeature::Impl
{
    std::unique_ptr<FutureUtils::AsyncProperty<bool>> enabledProperty;
    std::unique_ptr<FutureUtils::AsyncProperty<BindingsHash>> bindingsProperty;
    // Empty until the first setBindings: a mapping change before it must not
    // clear the device.
    std::optional<BindingsHash> requestedBindings;
    QHash<DeviceKey::Id, int> keysMapping;
    bool featureDisabled = false;
    // What the device holds as far as this adapter knows, kept step by step,
    // so a failed write still leaves the next one a true starting point.
    BindingsHash deviceBindings;
    // What this program itself wrote; the only bindings a device's action
    // report can run.
    BindingsHash ownBindings;
    // A write left out a macro binding while the macros were being written.
    bool macroBindingsWaiting = false;
    // Counts the macros' writes: each gives the macros their device ids anew.
    quint64 macrosWrites = 0;
    // The writes' request sequences, which run to their end also when the
    // property no longer waits for them.
    FutureUtils::WorkTracker sequences;

    std::optional<TD_Bindings_KeyId> toTandemKeyId(BindingLayer layer, DeviceKey::Id key) const
    {
        const auto found = keysMapping.constFind(key);
        if (found == keysMapping.constEnd() || *found < 0 || *found >= fn1Bit)
            return std::nullopt;
        return TD_Bindings_KeyId(quint16(*found) | (layer == BindingLayer::Fn1 ? fn1Bit : 0));
    }

    std::optional<LayerKey> fromTandemKeyId(TD_Bindings_KeyId id) const
    {
        const BindingLayer layer = (id & fn1Bit) ? BindingLayer::Fn1 : BindingLayer::Common;
        const int code = id & ~fn1Bit;
        for (auto it = keysMapping.cbegin(); it != keysMapping.cend(); ++it) {
            if (it.value() == code) {
                if (it.key() == DeviceKey::Id::None)
                    break;
                return LayerKey { layer, it.key() };
            }
        }
        qCWarning(lcBindingAdapter) << "Invalid TD_Bindings_KeyId" << code;
        return std::nullopt;
    }
};

TandemBindingFeature::TandemBindingFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    impl().featureDisabled = TandemWorkarounds::isBindingsFeatureDisabled(protocol->modelName());
    const auto config = protocol->manifest().config<DeviceManifest::FeatureId::KeyBinding>();
    if (config)
        impl().keysMapping = DeviceManifest::resolveKeyIndexes(config->mapping, protocol->physicalLayout());

    connect(facade()->bindingsFeature(), &Tandem::BindingsFeature::actionFired, this,
            [this](TD_Bindings_KeyId keyId, TD_Bindings_ActionFiredFlag flags, const Tandem::Action &) {
                // The device's action bytes are never run: only what this
                // program wrote for the key decides what the computer does.
                const auto where = impl().fromTandemKeyId(keyId);
                if (!where)
                    return;
                const auto layer = impl().ownBindings.constFind(where->layer);
                if (layer == impl().ownBindings.constEnd() || !layer->contains(where->key)) {
                    qCWarning(lcBindingAdapter).noquote() << this->protocol()->debugName() << "Action fired for"
                                                   << layerKeyText(where->layer, where->key)
                                                   << "that this program did not bind; ignored";
                    return;
                }
                const Binding binding = layer->value(where->key);
                if (flags & TD_Bindings_ActionFiredFlag_Bit0) {
                    const auto *shortcut = std::get_if<WindowsShortcutBinding>(&binding.impl);
                    if (!shortcut || shortcut->action != WindowsShortcutAction::AirplaneMode)
                        return;
                }
                emit executionRequested(where->layer, where->key, binding);
            });

    impl().enabledProperty = std::make_unique<FutureUtils::AsyncProperty<bool>>(
        QStringLiteral("BindingsEnabled"),
        [this](const bool &enabled) -> QFuture<std::true_type> {
            if (impl().featureDisabled)
                return FutureUtils::makeCompletionFuture();
            return facade()->bindingsFeature()->setConfig(
                Tandem::BindingsConfig { enabled ? TD_Bindings_State_Enabled : TD_Bindings_State_Disabled });
        });
    connect(impl().enabledProperty.get(), &FutureUtils::AsyncPropertyBase::valueChanged, this, [this] {
        const bool enabled = isEnabled().value_or(false);
        qCDebug(lcBindingAdapter).noquote() << this->protocol()->debugName() << "Enabled changed:" << enabled;
        emit enabledChanged(enabled);
    });

    impl().bindingsProperty = std::make_unique<FutureUtils::AsyncProperty<BindingsHash>>(
        QStringLiteral("Bindings"), [this](const BindingsHash &requested) { return writeBindings(requested); },
        std::chrono::milliseconds::zero(), &lcBindingAdapter());
    connect(impl().bindingsProperty.get(), &FutureUtils::AsyncPropertyBase::valueChanged, this,
            &TandemBindingFeature::bindingsChanged);

    connect(protocol->idsMapper(), &TandemIdsMapper::macroIdsMappingChanged, this, [this] {
        const auto owner = this->protocol();
        if (owner && !owner->idsMapper()->isEmpty() && impl().requestedBindings)
            impl().bindingsProperty->update(*impl().requestedBindings);
    });
    // The macros written anew may have other device ids: every key bound to
    // one is written again. Also when the write gave no macro a device id:
    // what waited is then refused for good, and said so.
    connect(protocol->idsMapper(), &TandemIdsMapper::macrosWriteEnded, this, [this] {
        ++impl().macrosWrites;
        const bool waited = std::exchange(impl().macroBindingsWaiting, false);
        if ((forgetMacroBindings() || waited) && impl().requestedBindings)
            impl().bindingsProperty->update(*impl().requestedBindings);
    });
}

TandemBindingFeature::~TandemBindingFeature() = default;

QFuture<std::true_type> TandemBindingFeature::init()
{
    if (impl().featureDisabled)
        return FutureUtils::makeCompletionFuture();
    const auto owner = protocol();
    Tandem::BindingsFeature *feature = facade()->bindingsFeature();
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(owner->debugName());
    QObject *context = untilTeardown();
    sequence->addTask([this, feature, context] {
        return FutureUtils::then(feature->getConfig(), context, [this](const Tandem::BindingsConfig &config) {
            impl().enabledProperty->setValue(config.state == TD_Bindings_State_Enabled);
            return std::true_type {};
        });
    }, QStringLiteral("Get bindings config"));
    sequence->addTask([this, feature, context] {
        return FutureUtils::then(feature->getAllBindings(), context, [this](const QList<Tandem::Binding> &list) {
            const auto owner = protocol();
            const BindingsHash table = parseDeviceBindings(list);
            qCDebug(lcBindingAdapter).noquote() << owner->debugName() << "Initial bindings:" << table;
            impl().deviceBindings = table;
            impl().bindingsProperty->setValue(table);
            return std::true_type {};
        });
    }, QStringLiteral("Get bindings"));

    return FutureUtils::onFailed(FutureUtils::TaskSequence::process(context, sequence), context,
                                 [this](const Tandem::BaseException &error) -> std::true_type {
                                     qCWarning(lcBindingAdapter).noquote() << protocol()->debugName() << error.what();
                                     throw TandemFeatureStorageCorruptedException(id());
                                 });
}

std::optional<bool> TandemBindingFeature::isEnabled() const
{
    return impl().enabledProperty->value();
}

void TandemBindingFeature::setEnabled(bool enabled)
{
    impl().enabledProperty->update(enabled);
}

BindingsHash TandemBindingFeature::bindings() const
{
    return impl().bindingsProperty->value().value_or(BindingsHash {});
}

void TandemBindingFeature::setBindings(const BindingsHash &table)
{
    // Profiles may name keys this device cannot bind: those are left out
    // here rather than sent as another key.
    BindingsHash accepted;
    for (auto layer = table.cbegin(); layer != table.cend(); ++layer) {
        for (auto key = layer->cbegin(); key != layer->cend(); ++key) {
            if (isDefault(*key))
                continue; // the device holds nothing for a key's own function
            if (!impl().toTandemKeyId(layer.key(), key.key())) {
                qCWarning(lcBindingAdapter).noquote() << protocol()->debugName() << "No device key for"
                                               << layerKeyText(layer.key(), key.key()) << "; binding skipped";
                continue;
            }
            put(accepted, layer.key(), key.key(), *key);
        }
    }
    impl().requestedBindings = accepted;
    impl().bindingsProperty->update(accepted);
}

QFuture<std::true_type> TandemBindingFeature::finishWrites()
{
    return FutureUtils::whenAllEnded(
        {FutureUtils::flushAll({impl().enabledProperty.get(), impl().bindingsProperty.get()}), impl().sequences.idle()});
}

QStringList TandemBindingFeature::unfinishedWrites() const
{
    QStringList writing = FutureUtils::namesWriting({impl().enabledProperty.get()});
    if (impl().bindingsProperty->isWriting() || impl().sequences.busy())
        writing.append(impl().bindingsProperty->name());
    return writing;
}

QFuture<std::true_type> TandemBindingFeature::writeBindings(const BindingsHash &requested)
{
    if (impl().featureDisabled)
        return FutureUtils::makeCompletionFuture();
    const auto owner = protocol();
    qCDebug(lcBindingAdapter).noquote() << owner->debugName() << "Set bindings:" << requested;

    Tandem::BindingsFeature *feature = facade()->bindingsFeature();
    const TandemIdsMapper &mapper = *owner->idsMapper();
    // What the device holds, not the cache: a failed write forgets the cache.
    const BindingsHash current = impl().deviceBindings;
    impl().macroBindingsWaiting = false;
    // The macros' device ids the requests below are made with.
    const quint64 macrosWrites = impl().macrosWrites;
    auto written = std::make_shared<BindingsHash>();
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("SetBinding"));

    for (auto layer = current.cbegin(); layer != current.cend(); ++layer) {
        for (auto key = layer->cbegin(); key != layer->cend(); ++key) {
            const BindingLayer l = layer.key();
            const DeviceKey::Id k = key.key();
            if (requested.value(l).contains(k))
                continue;
            const auto keyId = impl().toTandemKeyId(l, k);
            if (!keyId)
                continue;
            qCDebug(lcBindingAdapter).noquote() << layerKeyText(l, k) << *key << "-> Default";
            sequence->addTask([this, feature, l, k, id = *keyId] {
                return FutureUtils::then(feature->clearBinding(id), this, [this, l, k](std::true_type) {
                    drop(impl().deviceBindings, l, k);
                    drop(impl().ownBindings, l, k);
                    return std::true_type {};
                });
            }, QStringLiteral("Clear binding %1 %2").arg(enumName(l), enumName(k)));
        }
    }

    for (auto layer = requested.cbegin(); layer != requested.cend(); ++layer) {
        for (auto key = layer->cbegin(); key != layer->cend(); ++key) {
            const BindingLayer l = layer.key();
            const DeviceKey::Id k = key.key();
            const Binding &binding = *key;
            const auto had = current.value(l).constFind(k);
            const bool bound = had != current.value(l).constEnd();
            if (bound && *had == binding) {
                put(*written, l, k, binding);
                continue;
            }
            const auto keyId = impl().toTandemKeyId(l, k);
            // Its macro gets its device id once the macros are written; the
            // end of that write asks for the table again.
            if (keyId && mapper.isWritingMacros() && std::holds_alternative<MacroBinding>(binding.impl)) {
                qCDebug(lcBindingAdapter).noquote() << layerKeyText(l, k) << binding << "waits for its macro";
                impl().macroBindingsWaiting = true;
                continue;
            }
            const auto action = TandemBindingHelpers::toTandemAction(binding, mapper);
            if (!action || !keyId) {
                qCWarning(lcBindingAdapter).noquote() << "Cannot serialize" << binding << "for" << layerKeyText(l, k);
                continue;
            }
            if (bound)
                qCDebug(lcBindingAdapter).noquote() << layerKeyText(l, k) << *had << "->" << binding;
            else
                qCDebug(lcBindingAdapter).noquote() << layerKeyText(l, k) << "Default ->" << binding;
            sequence->addTask([this, feature, l, k, binding, macrosWrites, request = Tandem::Binding { *keyId, *action }] {
                return FutureUtils::then(feature->setBinding(request), this, [this, l, k, binding, macrosWrites](std::true_type) {
                    // A macro's device id from before the macros' last write
                    // may name another macro now: written again next time.
                    if (!std::holds_alternative<MacroBinding>(binding.impl) || macrosWrites == impl().macrosWrites)
                        put(impl().deviceBindings, l, k, binding);
                    put(impl().ownBindings, l, k, binding);
                    return std::true_type {};
                });
            }, QStringLiteral("Set binding %1 %2 %3").arg(enumName(l), enumName(k), enumName(bindingFunction(binding))));
            put(*written, l, k, binding);
        }
    }

    const QFuture<std::true_type> requests = impl().sequences.track(FutureUtils::TaskSequence::process(this, sequence), this);
    auto done = FutureUtils::then(requests, this,
                                  [this, requested, written, macrosWrites](std::true_type) {
                                      for (auto layer = written->cbegin(); layer != written->cend(); ++layer)
                                          for (auto key = layer->cbegin(); key != layer->cend(); ++key)
                                              put(impl().ownBindings, layer.key(), key.key(), *key);
                                      // The macros were written meanwhile: a key's macro, sent or
                                      // held before, may have another device id now. Not taken
                                      // for written, so the table asked for again at the macros'
                                      // end is written after this one, not dropped as the same.
                                      if (macrosWrites != impl().macrosWrites)
                                          forgetMacroBindingsIn(*written);
                                      if (*written != requested)
                                          throw FutureUtils::AsyncProperty<BindingsHash>::PartialWriteException(*written);
                                      qCDebug(lcBindingAdapter).noquote() << protocol()->debugName() << "Bindings actualized";
                                      return std::true_type {};
                                  });
    return FutureUtils::onFailed(done, this, [this](const QException &error) -> std::true_type {
        if (dynamic_cast<const FutureUtils::AsyncProperty<BindingsHash>::PartialWriteException *>(&error) == nullptr) {
            qCDebug(lcBindingAdapter).noquote() << protocol()->debugName() << "Bindings actualizing failed:" << error.what();
            rereadDeviceBindings();
        }
        error.raise();
        Q_UNREACHABLE();
    });
}

bool TandemBindingFeature::forgetMacroBindings()
{
    BindingsHash cached = bindings();
    bool forgot = false;
    for (BindingsHash *table : {&impl().deviceBindings, &cached})
        forgot = forgetMacroBindingsIn(*table) || forgot;
    // The cache must differ from the table asked for, or it is not written.
    if (forgot && impl().bindingsProperty->value())
        impl().bindingsProperty->setValue(cached);
    return forgot;
}

BindingsHash TandemBindingFeature::parseDeviceBindings(const QList<Tandem::Binding> &list) const
{
    const auto owner = protocol();
    BindingsHash table;
    for (const Tandem::Binding &entry : list) {
        const auto where = impl().fromTandemKeyId(entry.key);
        if (!where) {
            qCWarning(lcBindingAdapter).noquote() << owner->debugName() << "Cannot parse" << entry.key;
            continue;
        }
        const auto binding = TandemBindingHelpers::fromTandemAction(entry.action, *owner->idsMapper());
        if (!binding) {
            qCWarning(lcBindingAdapter).noquote() << owner->debugName() << "Cannot parse" << entry.action << "for"
                                           << layerKeyText(where->layer, where->key);
            continue;
        }
        put(table, where->layer, where->key, *binding);
    }
    return table;
}

// After a failed write the device may hold anything between the old and the
// new table: the next write starts from what it really holds. Until the
// answer comes, the table kept step by step stands.
void TandemBindingFeature::rereadDeviceBindings()
{
    // A write cut short by the device going away leaves nothing to re-read.
    Tandem::TandemFacade *stack = facade();
    if (!stack)
        return;
    auto reread = FutureUtils::then(stack->bindingsFeature()->getAllBindings(), this,
                                    [this](const QList<Tandem::Binding> &list) {
                                        const BindingsHash table = parseDeviceBindings(list);
                                        BindingsHash own;
                                        for (auto layer = table.cbegin(); layer != table.cend(); ++layer)
                                            for (auto key = layer->cbegin(); key != layer->cend(); ++key)
                                                if (impl().ownBindings.value(layer.key()).value(key.key()) == *key
                                                    && impl().ownBindings.value(layer.key()).contains(key.key()))
                                                    put(own, layer.key(), key.key(), *key);
                                        impl().deviceBindings = table;
                                        impl().ownBindings = own;
                                        return std::true_type {};
                                    });
    (void)FutureUtils::onFailed(reread, this, [this](const QException &error) {
        qCWarning(lcBindingAdapter).noquote() << protocol()->debugName() << "Cannot re-read bindings:" << error.what();
        return std::true_type {};
    });
}
