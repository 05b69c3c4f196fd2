#pragma once

#include "devices/abstraction/MacroTypes.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/macros/MacrosDataProvider.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace Profiles {

namespace Macros {
using MacroId = QUuid;
using PlaybackMode = DeviceProtocol::Macros::PlaybackMode;
using MacroEvents = QList<DeviceProtocol::Macros::Event>;
} // namespace Macros

// The ordered macros of one device model. Only the list belongs to the
// profile; the unbalanced events are derived, the press-only flag and the
// recording device are the editor's and never announced by `changed`.
// Every delay it is given or reads is kept as a device holds it (the nearest
// its wire form carries), so that what the editor shows is what plays.
class MacrosSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    // The provider must not be empty.
    explicit MacrosSubproperty(const MacrosDataProviderPtr &provider, QObject *parent = nullptr);
    // Without provider: for the reader, which attaches it afterwards, and
    // for models that have none.
    explicit MacrosSubproperty(QObject *parent = nullptr);
    ~MacrosSubproperty() override;

    void resetToDefaults() override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> clone() const override;

    // Queries. Ids and indexes must come from this subproperty.
    [[nodiscard]] int macrosCount() const;
    [[nodiscard]] bool containsMacro(const Macros::MacroId &id) const;
    [[nodiscard]] int macroIndex(const Macros::MacroId &id) const;
    [[nodiscard]] Macros::MacroId macroId(int index) const;
    [[nodiscard]] DeviceProtocol::Macros::Macro macro(const Macros::MacroId &id) const;
    [[nodiscard]] DeviceProtocol::Macros::Macro macro(int index) const;
    [[nodiscard]] QString macroName(const Macros::MacroId &id) const;
    [[nodiscard]] Macros::PlaybackMode macroPlaybackMode(const Macros::MacroId &id) const;
    [[nodiscard]] Macros::MacroEvents macroEvents(const Macros::MacroId &id) const;
    [[nodiscard]] QList<DeviceProtocol::Macros::Macro> macros() const;
    [[nodiscard]] QStringList macroNames() const;
    [[nodiscard]] bool isMacroValid(const Macros::MacroId &id) const;
    [[nodiscard]] bool isMacroEventValid(const Macros::MacroId &id, int index) const;
    [[nodiscard]] bool showPressMacroEventsOnly(const Macros::MacroId &id) const;
    [[nodiscard]] int macroRecordingDevice(const Macros::MacroId &id) const;

    // The model's limits; 0 without a provider.
    [[nodiscard]] int maxMacrosCount() const;
    [[nodiscard]] int maxEventsCount() const;
    // More macros, or a macro with more events, than the model holds; such
    // a list comes only from a document or another model's device.
    [[nodiscard]] bool exceedsLimits() const;
    // What a device of the model is given: the valid macros within its
    // limits, in list order.
    [[nodiscard]] QList<DeviceProtocol::Macros::Macro> writableMacros() const;

    // Positions of the events without their counterpart: releases without a
    // press, in order, then presses never released.
    [[nodiscard]] static QList<int> invalidMacroEvents(const Macros::MacroEvents &events);

    // Changes.
    void createMacro();
    void duplicateMacro(const Macros::MacroId &id);
    void removeMacro(const Macros::MacroId &id);
    void renameMacro(const Macros::MacroId &id, const QString &name);
    // Row-move convention of item models: `to` may equal the count.
    void moveMacro(int from, int to);
    void removeAllMacros();
    void setMacroPlaybackMode(const Macros::MacroId &id, Macros::PlaybackMode mode);
    void setMacroEvents(const Macros::MacroId &id, const Macros::MacroEvents &events);
    void removeInvalidMacroEvents(const Macros::MacroId &id);
    void setShowPressMacroEventsOnly(const Macros::MacroId &id, bool enabled);
    void setMacroRecordingDevice(const Macros::MacroId &id, int device);
    // Replaces the whole list.
    void setMacros(const QList<DeviceProtocol::Macros::Macro> &macros);

    // For the document reader: replaces the list without list signals.
    void loadMacros(const QList<DeviceProtocol::Macros::Macro> &macros);
    void setDataProvider(const MacrosDataProviderPtr &provider);
    [[nodiscard]] MacrosDataProviderPtr dataProvider() const;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version);

signals:
    void macrosAboutToReset();
    void macrosReset();
    void macroAboutToInsert(Profiles::Macros::MacroId id, int index);
    void macroInserted(Profiles::Macros::MacroId id, int index);
    void macroAboutToRemove(Profiles::Macros::MacroId id, int index);
    void macroRemoved(Profiles::Macros::MacroId id, int index);
    void macroAboutToMove(Profiles::Macros::MacroId id, int from, int to);
    void macroMoved(Profiles::Macros::MacroId id, int from, int to);
    void macroNameChanged(Profiles::Macros::MacroId id, QString name);
    void macroPlaybackModeChanged(Profiles::Macros::MacroId id, Profiles::Macros::PlaybackMode mode);
    void macroEventsChanged(Profiles::Macros::MacroId id, Profiles::Macros::MacroEvents events);
    void showPressMacroEventsOnlyChanged(Profiles::Macros::MacroId id, bool enabled);
    void macroRecordingDeviceChanged(Profiles::Macros::MacroId id);
    void isMacroValidChanged(Profiles::Macros::MacroId id);

private:
    void insertMacro(const DeviceProtocol::Macros::Macro &macro, int index);
    void replaceList(const QList<DeviceProtocol::Macros::Macro> &macros);
    void updateMacroValidity(const Macros::MacroId &id, const Macros::MacroEvents &events);
    DeviceProtocol::Macros::Macro &stored(const Macros::MacroId &id);
    const DeviceProtocol::Macros::Macro &stored(const Macros::MacroId &id) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using MacrosSubpropertyPtr = std::shared_ptr<MacrosSubproperty>;

} // namespace Profiles

#include "profiles/properties/macros/MacroRecords.h"

CEREAL_CLASS_VERSION(Profiles::MacrosSubproperty, 1000)

template <class Archive>
void Profiles::MacrosSubproperty::serialize(Archive &archive, std::uint32_t /*version*/)
{
    if constexpr (Archive::is_saving::value) {
        const QList<DeviceProtocol::Macros::Macro> list = macros();
        const std::vector<DeviceProtocol::Macros::Macro> records(list.cbegin(), list.cend());
        archive(cereal::make_nvp("macros", records));
    } else {
        std::vector<DeviceProtocol::Macros::Macro> records;
        archive(cereal::make_nvp("macros", records));
        loadMacros(QList<DeviceProtocol::Macros::Macro>(records.cbegin(), records.cend()));
    }
}
