#pragma once

#include "translations/ITranslatable.h"
#include "ui/illumination/LightingEnums.h"

#include <QAbstractListModel>

#include <memory>

class QUndoStack;

namespace Profiles {
class CustomLightingSubproperty;
}

namespace Ui::Illumination {

class UndoStackCommandsFactory;

// The custom layers of one device, one row per layer in the layers' order.
// It keeps no rows of its own; every change arrives as a signal of the
// layers. Its operations push one undoable command each. The layers' automatic
// names follow the language.
class LightingLayersModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT

public:
    enum Roles {
        LayerIdRole = Qt::UserRole + 1,
        LayerEffectRole,
        LayerNameRole,
        LayerColorRole,
        LayerHasAssignmentsRole,
    };

    LightingLayersModel(const std::shared_ptr<UndoStackCommandsFactory> &factory,
                        const std::shared_ptr<QUndoStack> &undoStack, QObject *parent = nullptr);
    ~LightingLayersModel() override;

    // One reset for another set of layers; the same again does nothing.
    void setSubproperty(const std::shared_ptr<::Profiles::CustomLightingSubproperty> &sub);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A new layer at row 0.
    Q_INVOKABLE void addLayer();
    // The copy lands right after its source.
    Q_INVOKABLE void duplicateLayer(Ui::Illumination::LayerId id);
    // An empty name goes back to the automatic one.
    Q_INVOKABLE void renameLayer(Ui::Illumination::LayerId id, QString name);
    Q_INVOKABLE void removeLayer(Ui::Illumination::LayerId id);
    Q_INVOKABLE void removeAllLayers();
    // `to` is the row before which the layer lands, counted before the move.
    Q_INVOKABLE void moveLayer(int from, int to);

    void retranslate() override;

private slots:
    void onLayersAboutToReset();
    void onLayersReset();
    void onLayerAboutToInsert(Ui::Illumination::LayerId id, int row);
    void onLayerInserted(Ui::Illumination::LayerId id, int row);
    void onLayerAboutToRemove(Ui::Illumination::LayerId id, int row);
    void onLayerRemoved(Ui::Illumination::LayerId id, int row);
    void onLayerAboutToMove(Ui::Illumination::LayerId id, int from, int to);
    void onLayerMoved(Ui::Illumination::LayerId id, int from, int to);
    void onLayerNameChanged(Ui::Illumination::LayerId id, QString name);
    void onLayerEffectChanged(Ui::Illumination::LayerId id);
    void onLayerColorDataChanged(Ui::Illumination::LayerId id);
    void onLayerHasAssignmentsChanged(Ui::Illumination::LayerId id);

private:
    // The layers for an operation from QML, or null with a warning.
    [[nodiscard]] std::shared_ptr<::Profiles::CustomLightingSubproperty> editable(const char *what) const;
    [[nodiscard]] bool holds(const ::Profiles::CustomLightingSubproperty &sub, const LayerId &id,
                             const char *what) const;
    template <class Command, class... Args>
    void push(const std::shared_ptr<::Profiles::CustomLightingSubproperty> &sub, Args &&...args);
    void changed(const LayerId &id, int role);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Illumination
