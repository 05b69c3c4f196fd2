#pragma once

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"

#include <QPointer>
#include <QUndoCommand>

#include <memory>
#include <optional>

NV_DECLARE_LOGGING_CATEGORY(lcUndoStack)

namespace Ui::Illumination {

class CustomEffectsModel;

// An undoable change of the custom layers. A command acts on the layers
// alone; the models learn the result from the layers' signals. Of the screen
// it knows only the current layer, which an undo selects so that the user
// sees what was taken back.
class BaseLayerCommand : public QUndoCommand
{
public:
    BaseLayerCommand(CustomEffectsModel *effectsModel,
                     const std::shared_ptr<::Profiles::CustomLightingSubproperty> &sub, QUndoCommand *parent);
    ~BaseLayerCommand() override;

protected:
    [[nodiscard]] std::shared_ptr<::Profiles::CustomLightingSubproperty> subproperty() const;
    [[nodiscard]] CustomEffectsModel *effectsModel() const;
    void selectLayer(const ::Profiles::LayerId &id) const;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using CustomLightingPtr = std::shared_ptr<::Profiles::CustomLightingSubproperty>;

// A new layer at the head of the list.
class CreateLayer : public BaseLayerCommand
{
public:
    CreateLayer(CustomEffectsModel *model, const CustomLightingPtr &sub, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;
    [[nodiscard]] int id() const override { return 0; }

private:
    ::Profiles::Lightings::Layer m_layer;
    ::Profiles::LayerId m_previous;
};

// A copy placed right after its source.
class DuplicateLayer : public BaseLayerCommand
{
public:
    DuplicateLayer(CustomEffectsModel *model, const CustomLightingPtr &sub, const ::Profiles::LayerId &source,
                   QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;
    [[nodiscard]] int id() const override { return 1; }

private:
    int m_index = 0;
    ::Profiles::LayerId m_previous;
    ::Profiles::Lightings::Layer m_copy;
};

// `to` is the insert-before row counted before the move.
class MoveLayer : public BaseLayerCommand
{
public:
    MoveLayer(CustomEffectsModel *model, const CustomLightingPtr &sub, int from, int to,
              QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;
    [[nodiscard]] int id() const override { return 2; }

private:
    ::Profiles::LayerId m_layerId;
    int m_from = 0;
    int m_to = 0;
};

class RemoveLayer : public BaseLayerCommand
{
public:
    RemoveLayer(CustomEffectsModel *model, const CustomLightingPtr &sub, const ::Profiles::LayerId &id,
                QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;
    [[nodiscard]] int id() const override { return 3; }

private:
    int m_index = 0;
    ::Profiles::Lightings::Layer m_layer;
};

class RemoveAllLayers : public BaseLayerCommand
{
public:
    RemoveAllLayers(CustomEffectsModel *model, const CustomLightingPtr &sub, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;
    [[nodiscard]] int id() const override { return 4; }

private:
    QList<::Profiles::Lightings::Layer> m_layers;
};

// One setting of one layer. A run of edits of the same setting of the same
// layer merges into one step; a run that ends where it began leaves none
// where the setting allows it.
template <class Traits>
class LayerValueCommand : public BaseLayerCommand
{
public:
    using Value = typename Traits::Value;
    using Recorded = typename Traits::Recorded;

    LayerValueCommand(CustomEffectsModel *model, const CustomLightingPtr &sub, const ::Profiles::LayerId &layerId,
                      const Value &value, QUndoCommand *parent = nullptr)
        : BaseLayerCommand(model, sub, parent)
        , m_layerId(layerId)
        , m_value(value)
        , m_recorded(Traits::record(*sub, layerId))
    {
    }

    void redo() override { Traits::apply(*subproperty(), m_layerId, m_value); }
    void undo() override
    {
        Traits::restore(*subproperty(), m_layerId, m_recorded);
        selectLayer(m_layerId);
    }
    [[nodiscard]] int id() const override { return Traits::Id; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    ::Profiles::LayerId m_layerId;
    Value m_value;
    Recorded m_recorded;
};

namespace LayerCommandTraits {

namespace L = Profiles::Lightings;
using Sub = ::Profiles::CustomLightingSubproperty;
using ::Profiles::LayerId;

struct Assignments
{
    static constexpr int Id = 5;
    static constexpr bool Merges = false;
    using Value = L::LightingLayerAssignments;
    using Recorded = std::pair<L::LightingLayerAssignments, L::LightingData>;
    static Recorded record(const Sub &sub, const LayerId &id) { return {sub.assignments(id), sub.lightingData(id)}; }
    static void apply(Sub &sub, const LayerId &id, const Value &value) { sub.setAssignments(id, value); }
    static void restore(Sub &sub, const LayerId &id, const Recorded &recorded)
    {
        sub.setAssignments(id, recorded.first, recorded.second);
    }
    static bool isNoStep(const Value &, const Recorded &) { return false; }
};

struct Brightness
{
    static constexpr int Id = 6;
    static constexpr bool Merges = true;
    using Value = int;
    using Recorded = int;
    static Recorded record(const Sub &sub, const LayerId &id) { return sub.brightness(id); }
    static void apply(Sub &sub, const LayerId &id, Value value) { sub.setBrightness(id, value); }
    static void restore(Sub &sub, const LayerId &id, Recorded value) { sub.setBrightness(id, value); }
    static bool isNoStep(Value value, Recorded recorded) { return value == recorded; }
};

struct ColorData
{
    static constexpr int Id = 7;
    static constexpr bool Merges = true;
    using Value = L::ColorData;
    using Recorded = L::ColorData;
    static Recorded record(const Sub &sub, const LayerId &id) { return sub.colorData(id); }
    static void apply(Sub &sub, const LayerId &id, const Value &value) { sub.setColorData(id, value); }
    static void restore(Sub &sub, const LayerId &id, const Recorded &value) { sub.setColorData(id, value); }
    static bool isNoStep(const Value &, const Recorded &) { return false; }
};

struct ColorMode
{
    static constexpr int Id = 8;
    static constexpr bool Merges = true;
    using Value = L::ColorMode;
    using Recorded = std::pair<L::ColorMode, L::ColorData>;
    static Recorded record(const Sub &sub, const LayerId &id) { return {sub.colorMode(id), sub.colorData(id)}; }
    static void apply(Sub &sub, const LayerId &id, Value value) { sub.setColorMode(id, value); }
    static void restore(Sub &sub, const LayerId &id, const Recorded &recorded)
    {
        sub.setColorMode(id, recorded.first, recorded.second);
    }
    static bool isNoStep(Value, const Recorded &) { return false; }
};

struct Direction
{
    static constexpr int Id = 9;
    static constexpr bool Merges = true;
    using Value = L::Direction;
    using Recorded = L::Direction;
    static Recorded record(const Sub &sub, const LayerId &id) { return sub.direction(id); }
    static void apply(Sub &sub, const LayerId &id, Value value) { sub.setDirection(id, value); }
    static void restore(Sub &sub, const LayerId &id, Recorded value) { sub.setDirection(id, value); }
    static bool isNoStep(Value value, Recorded recorded) { return value == recorded; }
};

struct Effect
{
    static constexpr int Id = 10;
    static constexpr bool Merges = true;
    using Value = L::Effect;
    using Recorded = L::LightingData;
    static Recorded record(const Sub &sub, const LayerId &id) { return sub.lightingData(id); }
    static void apply(Sub &sub, const LayerId &id, Value value) { sub.setEffect(id, value); }
    static void restore(Sub &sub, const LayerId &id, const Recorded &data) { sub.setLightingData(id, data); }
    static bool isNoStep(Value, const Recorded &) { return false; }
};

struct Name
{
    static constexpr int Id = 11;
    static constexpr bool Merges = true;
    using Value = QString;
    using Recorded = std::optional<QString>;
    static Recorded record(const Sub &sub, const LayerId &id) { return sub.customName(id); }
    // An empty name goes back to the automatic one.
    static void apply(Sub &sub, const LayerId &id, const Value &name)
    {
        if (name.isEmpty())
            sub.resetName(id);
        else
            sub.setName(id, name);
    }
    static void restore(Sub &sub, const LayerId &id, const Recorded &name)
    {
        if (name)
            sub.setName(id, *name);
        else
            sub.resetName(id);
    }
    static bool isNoStep(const Value &name, const Recorded &recorded)
    {
        return recorded ? name == *recorded : name.isEmpty();
    }
};

struct Speed
{
    static constexpr int Id = 12;
    static constexpr bool Merges = true;
    using Value = int;
    using Recorded = int;
    static Recorded record(const Sub &sub, const LayerId &id) { return sub.speed(id); }
    static void apply(Sub &sub, const LayerId &id, Value value) { sub.setSpeed(id, value); }
    static void restore(Sub &sub, const LayerId &id, Recorded value) { sub.setSpeed(id, value); }
    static bool isNoStep(Value value, Recorded recorded) { return value == recorded; }
};

} // namespace LayerCommandTraits

using SetLayerAssignments = LayerValueCommand<LayerCommandTraits::Assignments>;
using SetLayerBrightness = LayerValueCommand<LayerCommandTraits::Brightness>;
using SetLayerColorData = LayerValueCommand<LayerCommandTraits::ColorData>;
using SetLayerColorMode = LayerValueCommand<LayerCommandTraits::ColorMode>;
using SetLayerDirection = LayerValueCommand<LayerCommandTraits::Direction>;
using SetLayerEffect = LayerValueCommand<LayerCommandTraits::Effect>;
using SetLayerName = LayerValueCommand<LayerCommandTraits::Name>;
using SetLayerSpeed = LayerValueCommand<LayerCommandTraits::Speed>;

template <class Traits>
bool LayerValueCommand<Traits>::mergeWith(const QUndoCommand *other)
{
    if constexpr (!Traits::Merges) {
        return QUndoCommand::mergeWith(other);
    } else {
        NV_ASSERT_CAT(lcUndoStack(), id() == other->id(), "");
        const auto *next = static_cast<const LayerValueCommand *>(other);
        if (next->m_layerId != m_layerId)
            return false;
        m_value = next->m_value;
        if (Traits::isNoStep(m_value, m_recorded))
            setObsolete(true);
        return true;
    }
}

// Builds the commands for the custom-effects model that owns the stack.
class UndoStackCommandsFactory
{
public:
    explicit UndoStackCommandsFactory(CustomEffectsModel *ownerModel);
    ~UndoStackCommandsFactory();

    [[nodiscard]] CustomEffectsModel *ownerModel() const;

    // The caller pushes the command at once; the stack owns it from then on.
    template <class Command, class... Args>
    [[nodiscard]] Command *create(const CustomLightingPtr &sub, Args &&...args) const
    {
        CustomEffectsModel *owner = ownerModel();
        return new Command(owner, sub, std::forward<Args>(args)..., nullptr);
    }

private:
    QPointer<CustomEffectsModel> m_ownerModel;
};

} // namespace Ui::Illumination
