#pragma once

#include "ui/illumination/LightingEnums.h"

#include <QObject>
#include <QUuid>

#include <memory>

class QUndoStack;

namespace Profiles {
class CustomLightingSubproperty;
}

namespace Ui::Illumination {

class CustomEffectsAssignmentController;
class LightingLayerModel;
class LightingLayersModel;

// The custom tab: the device's layers with their one undo stack, the current
// layer and its model, and the device picture's assignment controller kept in
// step with the current layer both ways.
class CustomEffectsModel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/illumination/LightingLayerModel.h")
    Q_MOC_INCLUDE("ui/illumination/LightingLayersModel.h")
    Q_PROPERTY(Ui::Illumination::LightingLayersModel *layersModel READ layersModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Illumination::LightingLayerModel *currentLayerModel READ currentLayerModel NOTIFY
                   currentLayerModelChanged FINAL)
    Q_PROPERTY(QUuid currentLayerId READ currentLayerId WRITE setCurrentLayerId NOTIFY currentLayerIdChanged FINAL)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged FINAL)
    Q_PROPERTY(int maxLayersCount READ maxLayersCount NOTIFY maxLayersCountChanged FINAL)
    Q_PROPERTY(int maxLayerNameLength READ maxLayerNameLength CONSTANT FINAL)

public:
    explicit CustomEffectsModel(QObject *parent = nullptr);
    ~CustomEffectsModel() override;

    // Another set of layers empties the undo stack; the first layer becomes
    // current. Empty detaches.
    void setSubproperty(const std::shared_ptr<::Profiles::CustomLightingSubproperty> &sub);
    void setAssignmentController(const std::shared_ptr<CustomEffectsAssignmentController> &controller);

    [[nodiscard]] LightingLayersModel *layersModel() const;
    [[nodiscard]] LightingLayerModel *currentLayerModel() const;
    [[nodiscard]] QUuid currentLayerId() const;
    // A null id selects no layer; an id that names no layer is refused.
    void setCurrentLayerId(const QUuid &id);
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] int maxLayersCount() const;
    [[nodiscard]] int maxLayerNameLength() const;

    Q_INVOKABLE void clearUndoStack();
    Q_INVOKABLE void undo();

signals:
    void assignmentControllerChanged();
    void currentLayerIdChanged();
    void currentLayerModelChanged();
    void canUndoChanged();
    void maxLayersCountChanged(int count);

private slots:
    void onLayersReset();
    void onLayerInserted(Ui::Illumination::LayerId id);
    void onLayerRemoved(Ui::Illumination::LayerId id);
    void onLayerEffectChanged(Ui::Illumination::LayerId id);
    void onLayerAssignmentsChanged(Ui::Illumination::LayerId id);
    void onControllerAssignmentsChanged();

private:
    void selectLayer(const LayerId &id);
    void syncController();
    void syncKeysOnly();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Illumination
