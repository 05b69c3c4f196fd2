#include "profiles/properties/macros/MacrosSubproperty.h"

#include "foundation/Logging.h"
#include "foundation/NameUtils.h"
#include "foundation/NvAssert.h"
#include "protocol/values/MacroDelay.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <unordered_map>

NV_LOGGING_CATEGORY(lcMacrosProperty, "profile.prop.macro")

using DeviceProtocol::Macros::Macro;

namespace Profiles {

namespace {

constexpr int maxNameLength = 25;

// What a new macro is called, clear of `taken`.
QString newMacroName(const QStringList &taken)
{
    const QString base = QCoreApplication::translate("Profiles::MacrosSubproperty", "Macro");
    return NameUtils::makeUniqueName(base, taken, maxNameLength, NameUtils::Flag::ForceIndexing);
}

constexpr int defaultRecordingDevice = 1;

struct UuidHash
{
    size_t operator()(const QUuid &id) const noexcept { return qHash(id); }
};

template <class T>
using ById = std::unordered_map<Macros::MacroId, T, UuidHash>;

QString idText(const Macros::MacroId &id)
{
    return id.toString(QUuid::WithBraces);
}

// Each delay as the device holds it; `moved` counts those that change. One
// beyond what the device carries has no nearest and stays, so that the
// device write refuses it and says why.
Macros::MacroEvents heldDelays(Macros::MacroEvents events, int *moved = nullptr)
{
    for (DeviceProtocol::Macros::Event &event : events) {
        if (event.delay > Tandem::MaxMacroDelay)
            continue;
        const quint64 held = Tandem::nearestMacroDelay(uint32_t(event.delay));
        if (held != event.delay) {
            event.delay = held;
            if (moved)
                ++*moved;
        }
    }
    return events;
}

QList<Macro> heldDelays(QList<Macro> macros, int *moved = nullptr)
{
    for (Macro &macro : macros)
        macro.events = heldDelays(macro.events, moved);
    return macros;
}

} // namespace

struct MacrosSubproperty::Impl
{
    QList<Macros::MacroId> order;
    ById<Macro> macrosData;
    ById<QList<int>> invalidEvents;
    ById<bool> showPressMacroEventsOnly;
    ById<int> recordingDevices;
    MacrosDataProviderPtr provider;
};

MacrosSubproperty::MacrosSubproperty(const MacrosDataProviderPtr &provider, QObject *parent)
    : IProfileSubproperty(nullptr)
    , m_impl(std::make_unique<Impl>())
{
    Q_UNUSED(parent)
    NV_ASSERT(provider, "Invalid data provider.");
    impl().provider = provider;
}

MacrosSubproperty::MacrosSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
}

MacrosSubproperty::~MacrosSubproperty() = default;

Macro &MacrosSubproperty::stored(const Macros::MacroId &id)
{
    const auto found = impl().macrosData.find(id);
    NV_ASSERT(found != impl().macrosData.end(), "Failed to get macro, invalid id: " + idText(id));
    return found->second;
}

const Macro &MacrosSubproperty::stored(const Macros::MacroId &id) const
{
    const auto found = impl().macrosData.find(id);
    NV_ASSERT(found != impl().macrosData.end(), "Failed to get macro, invalid id: " + idText(id));
    return found->second;
}

int MacrosSubproperty::macrosCount() const
{
    return int(impl().macrosData.size());
}

bool MacrosSubproperty::containsMacro(const Macros::MacroId &id) const
{
    return impl().macrosData.count(id) != 0;
}

int MacrosSubproperty::macroIndex(const Macros::MacroId &id) const
{
    const int index = int(impl().order.indexOf(id));
    NV_ASSERT(index != -1, "Failed to get index, invalid id: " + idText(id));
    return index;
}

Macros::MacroId MacrosSubproperty::macroId(int index) const
{
    NV_ASSERT(index >= 0 && index < macrosCount(), "Failed to get id, invalid index: " + QString::number(index));
    return impl().order.at(index);
}

Macro MacrosSubproperty::macro(const Macros::MacroId &id) const
{
    return stored(id);
}

Macro MacrosSubproperty::macro(int index) const
{
    return stored(macroId(index));
}

QString MacrosSubproperty::macroName(const Macros::MacroId &id) const
{
    return stored(id).name;
}

Macros::PlaybackMode MacrosSubproperty::macroPlaybackMode(const Macros::MacroId &id) const
{
    return stored(id).config.playbackMode;
}

Macros::MacroEvents MacrosSubproperty::macroEvents(const Macros::MacroId &id) const
{
    return stored(id).events;
}

QList<Macro> MacrosSubproperty::macros() const
{
    QList<Macro> result;
    result.reserve(impl().order.size());
    for (const Macros::MacroId &id : impl().order)
        result.append(impl().macrosData.at(id));
    return result;
}

QStringList MacrosSubproperty::macroNames() const
{
    QStringList names;
    names.reserve(qsizetype(impl().macrosData.size()));
    for (const auto &[id, macro] : impl().macrosData)
        names.append(macro.name);
    return names;
}

bool MacrosSubproperty::isMacroValid(const Macros::MacroId &id) const
{
    const auto found = impl().invalidEvents.find(id);
    return found == impl().invalidEvents.end() || found->second.isEmpty();
}

bool MacrosSubproperty::isMacroEventValid(const Macros::MacroId &id, int index) const
{
    const auto found = impl().invalidEvents.find(id);
    return found == impl().invalidEvents.end() || !found->second.contains(index);
}

bool MacrosSubproperty::showPressMacroEventsOnly(const Macros::MacroId &id) const
{
    const auto found = impl().showPressMacroEventsOnly.find(id);
    return found != impl().showPressMacroEventsOnly.end() && found->second;
}

int MacrosSubproperty::macroRecordingDevice(const Macros::MacroId &id) const
{
    const auto found = impl().recordingDevices.find(id);
    return found == impl().recordingDevices.end() ? defaultRecordingDevice : found->second;
}

int MacrosSubproperty::maxMacrosCount() const
{
    return impl().provider ? impl().provider->maxMacrosCount() : 0;
}

int MacrosSubproperty::maxEventsCount() const
{
    return impl().provider ? impl().provider->maxEventsCount() : 0;
}

bool MacrosSubproperty::exceedsLimits() const
{
    // A limit of zero or less says nothing the device could hold.
    const int maxMacros = maxMacrosCount();
    const int maxEvents = maxEventsCount();
    if (maxMacros > 0 && macrosCount() > maxMacros)
        return true;
    if (maxEvents <= 0)
        return false;
    return std::any_of(impl().macrosData.cbegin(), impl().macrosData.cend(),
                       [maxEvents](const auto &entry) { return entry.second.events.size() > maxEvents; });
}

QList<Macro> MacrosSubproperty::writableMacros() const
{
    const int maxMacros = maxMacrosCount();
    const int maxEvents = maxEventsCount();
    QList<Macro> result;
    for (const Macros::MacroId &id : impl().order) {
        if (maxMacros > 0 && result.size() >= maxMacros)
            break;
        const Macro &macro = impl().macrosData.at(id);
        if (!isMacroValid(id) || (maxEvents > 0 && macro.events.size() > maxEvents))
            continue;
        result.append(macro);
    }
    return result;
}

QList<int> MacrosSubproperty::invalidMacroEvents(const Macros::MacroEvents &events)
{
    QList<int> result;
    // Open presses per key, in press order; keys in the order first pressed.
    QList<DeviceKey::Id> keys;
    QMap<DeviceKey::Id, QList<int>> open;
    for (int i = 0; i < events.size(); ++i) {
        const DeviceProtocol::Macros::Event &event = events.at(i);
        const DeviceKey::Id key = event.key().value_or(DeviceKey::Id::None);
        if (event.isPress()) {
            if (!open.contains(key))
                keys.append(key);
            open[key].append(i);
        } else if (const auto stack = open.find(key); stack != open.end() && !stack->isEmpty()) {
            stack->removeLast();
        } else {
            result.append(i);
        }
    }
    for (const DeviceKey::Id key : std::as_const(keys))
        result.append(open.value(key));
    return result;
}

void MacrosSubproperty::updateMacroValidity(const Macros::MacroId &id, const Macros::MacroEvents &events)
{
    const QList<int> invalid = invalidMacroEvents(events);
    const auto found = impl().invalidEvents.find(id);
    const QList<int> before = found == impl().invalidEvents.end() ? QList<int>() : found->second;
    if (invalid == before)
        return;
    impl().invalidEvents[id] = invalid;
    emit isMacroValidChanged(id);
}

void MacrosSubproperty::insertMacro(const Macro &macro, int index)
{
    emit macroAboutToInsert(macro.id, index);
    impl().order.insert(index, macro.id);
    impl().macrosData.emplace(macro.id, macro);
    updateMacroValidity(macro.id, macro.events);
    emit macroInserted(macro.id, index);
    emit changed();
}

void MacrosSubproperty::createMacro()
{
    Macro macro;
    macro.id = QUuid::createUuid();
    macro.name = newMacroName(macroNames());
    insertMacro(macro, macrosCount());
}

void MacrosSubproperty::duplicateMacro(const Macros::MacroId &id)
{
    Macro copy = stored(id);
    copy.id = QUuid::createUuid();
    copy.name = NameUtils::makeCopyName(copy.name, macroNames(), maxNameLength, NameUtils::Flag::UseRoundBrackets);
    insertMacro(copy, macroIndex(id) + 1);
}

void MacrosSubproperty::removeMacro(const Macros::MacroId &id)
{
    const int index = macroIndex(id);
    emit macroAboutToRemove(id, index);
    impl().macrosData.erase(id);
    impl().order.removeAt(index);
    impl().invalidEvents.erase(id);
    impl().showPressMacroEventsOnly.erase(id);
    impl().recordingDevices.erase(id);
    emit macroRemoved(id, index);
    emit changed();
}

void MacrosSubproperty::renameMacro(const Macros::MacroId &id, const QString &name)
{
    Macro &macro = stored(id);
    if (macro.name == name)
        return;
    const QString unique = NameUtils::makeUniqueName(name, macroNames(), maxNameLength, NameUtils::Flag::UseRoundBrackets);
    if (unique == macro.name)
        return;
    macro.name = unique;
    emit macroNameChanged(id, unique);
    emit changed();
}

void MacrosSubproperty::moveMacro(int from, int to)
{
    NV_ASSERT(from != to, "Failed to move, indexes equal.");
    NV_ASSERT(from >= 0 && from < macrosCount(), "Failed to move, invalid 'from' index: " + QString::number(from));
    NV_ASSERT(to >= 0 && to <= macrosCount(), "Failed to move, invalid 'to' index: " + QString::number(to));
    const Macros::MacroId id = impl().order.at(from);
    emit macroAboutToMove(id, from, to);
    impl().order.move(from, from < to ? to - 1 : to);
    emit macroMoved(id, from, to);
    emit changed();
}

void MacrosSubproperty::removeAllMacros()
{
    if (impl().order.isEmpty())
        return;
    emit macrosAboutToReset();
    impl().order.clear();
    impl().macrosData.clear();
    impl().showPressMacroEventsOnly.clear();
    impl().invalidEvents.clear();
    impl().recordingDevices.clear();
    emit macrosReset();
    emit changed();
}

void MacrosSubproperty::setMacroPlaybackMode(const Macros::MacroId &id, Macros::PlaybackMode mode)
{
    Macro &macro = stored(id);
    if (macro.config.playbackMode == mode)
        return;
    macro.config.playbackMode = mode;
    emit macroPlaybackModeChanged(id, mode);
    emit changed();
}

void MacrosSubproperty::setMacroEvents(const Macros::MacroId &id, const Macros::MacroEvents &given)
{
    const Macros::MacroEvents events = heldDelays(given);
    Macro &macro = stored(id);
    if (macro.events == events)
        return;
    macro.events = events;
    updateMacroValidity(id, events);
    emit macroEventsChanged(id, events);
    emit changed();
}

void MacrosSubproperty::removeInvalidMacroEvents(const Macros::MacroId &id)
{
    Macros::MacroEvents events = stored(id).events;
    const auto found = impl().invalidEvents.find(id);
    if (found == impl().invalidEvents.end() || found->second.isEmpty())
        return;
    QList<int> positions = found->second;
    std::sort(positions.begin(), positions.end(), std::greater<>());
    for (const int position : std::as_const(positions))
        events.removeAt(position);
    setMacroEvents(id, events);
}

void MacrosSubproperty::setShowPressMacroEventsOnly(const Macros::MacroId &id, bool enabled)
{
    if (showPressMacroEventsOnly(id) == enabled)
        return;
    impl().showPressMacroEventsOnly[id] = enabled;
    emit showPressMacroEventsOnlyChanged(id, enabled);
}

void MacrosSubproperty::setMacroRecordingDevice(const Macros::MacroId &id, int device)
{
    if (macroRecordingDevice(id) == device)
        return;
    impl().recordingDevices[id] = device;
    emit macroRecordingDeviceChanged(id);
}

void MacrosSubproperty::replaceList(const QList<Macro> &macros)
{
    impl().order.clear();
    impl().macrosData.clear();
    // Names from documents or devices keep no control character and are
    // bounded, as typed ones are.
    const auto kept = [](const QString &name) {
        return NameUtils::cutName(NameUtils::withoutControls(name), maxNameLength);
    };
    QStringList taken;
    for (const Macro &macro : macros)
        taken.append(kept(macro.name));
    QStringList keptNames;
    for (Macro macro : macros) {
        // One that shows nothing gets a new macro's, as a typed one would be
        // refused.
        macro.name = kept(macro.name);
        if (NameUtils::showsNothing(macro.name)) {
            macro.name = newMacroName(taken);
            taken.append(macro.name);
        }
        // Lists from documents or devices may repeat an id or lack one: an
        // exact repeat is dropped, anything else kept under a new id, so
        // bindings to the first keep their meaning and nothing is lost.
        if (macro.id.isNull()) {
            macro.id = QUuid::createUuid();
            qCWarning(lcMacrosProperty).noquote() << "Macro" << macro.name << "without id, given" << idText(macro.id);
        } else if (const auto found = impl().macrosData.find(macro.id); found != impl().macrosData.end()) {
            if (found->second == macro) {
                qCWarning(lcMacrosProperty).noquote() << "Repeated macro" << idText(macro.id) << "dropped";
                continue;
            }
            const Macros::MacroId repeated = macro.id;
            macro.id = QUuid::createUuid();
            qCWarning(lcMacrosProperty).noquote()
                << "Macro" << macro.name << "repeats id" << idText(repeated) << ", given" << idText(macro.id);
        }
        // A name an earlier macro of the list shows too gets the "(2)" a
        // typed one would.
        if (NameUtils::isTaken(macro.name, keptNames)) {
            macro.name = NameUtils::makeUniqueName(macro.name, taken, maxNameLength,
                                                   NameUtils::Flag::UseRoundBrackets);
            taken.append(macro.name);
        }
        keptNames.append(macro.name);
        impl().order.append(macro.id);
        impl().macrosData.emplace(macro.id, macro);
    }
    // Derived state of macros no longer listed goes with them.
    for (auto it = impl().invalidEvents.begin(); it != impl().invalidEvents.end();) {
        if (impl().macrosData.count(it->first) == 0)
            it = impl().invalidEvents.erase(it);
        else
            ++it;
    }
}

void MacrosSubproperty::setMacros(const QList<Macro> &given)
{
    const QList<Macro> macros = heldDelays(given);
    if (macros == this->macros())
        return;
    emit macrosAboutToReset();
    replaceList(macros);
    for (const Macros::MacroId &id : std::as_const(impl().order))
        updateMacroValidity(id, impl().macrosData.at(id).events);
    impl().showPressMacroEventsOnly.clear();
    impl().recordingDevices.clear();
    emit macrosReset();
    emit changed();
}

void MacrosSubproperty::loadMacros(const QList<Macro> &macros)
{
    // Files written before delays were kept as the device holds them.
    int moved = 0;
    replaceList(heldDelays(macros, &moved));
    if (moved > 0)
        qCWarning(lcMacrosProperty) << "Stored macro delays moved to the nearest the device holds:" << moved;
    qCDebug(lcMacrosProperty) << "Macros loaded. Size: " << impl().order.size();
    for (const Macros::MacroId &id : std::as_const(impl().order))
        updateMacroValidity(id, impl().macrosData.at(id).events);
}

void MacrosSubproperty::setDataProvider(const MacrosDataProviderPtr &provider)
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().provider = provider;
}

MacrosDataProviderPtr MacrosSubproperty::dataProvider() const
{
    return impl().provider;
}

void MacrosSubproperty::resetToDefaults()
{
    removeAllMacros();
    impl().showPressMacroEventsOnly.clear();
    impl().invalidEvents.clear();
    impl().recordingDevices.clear();
}

std::shared_ptr<IProfileSubproperty> MacrosSubproperty::clone() const
{
    auto copy = std::make_shared<MacrosSubproperty>();
    copy->impl().order = impl().order;
    copy->impl().macrosData = impl().macrosData;
    copy->impl().invalidEvents = impl().invalidEvents;
    copy->impl().showPressMacroEventsOnly = impl().showPressMacroEventsOnly;
    copy->impl().provider = impl().provider;
    return copy;
}

} // namespace Profiles
