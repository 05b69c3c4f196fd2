#pragma once

#include "ui/coloreditors/ColorVariant.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QUuid>
#include <QVariantList>

namespace TestBench {

// The layers list as the lighting screen reads it, with the operations the
// view calls. Each call is logged as text ("moveLayer(0,3)") and done on
// the rows, so a test sees both what the view asked and what it shows.
class FakeLayersModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    enum Roles {
        LayerIdRole = Qt::UserRole + 1,
        LayerEffectRole,
        LayerNameRole,
        LayerColorRole,
        LayerHasAssignmentsRole,
    };

    explicit FakeLayersModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QStringList calls() const { return m_calls; }

    // Rows of {name, effect, color (a colorVariant), hasAssignments}.
    Q_INVOKABLE void setLayers(const QVariantList &layers);
    Q_INVOKABLE void setLayerName(int row, const QString &name);
    Q_INVOKABLE void setLayerColor(int row, const QVariant &color);
    // A fresh wrapper of the id at `row` each call.
    Q_INVOKABLE QVariant layerIdAt(int row) const;
    Q_INVOKABLE QStringList names() const;
    Q_INVOKABLE void clearCalls();

    Q_INVOKABLE void addLayer();
    Q_INVOKABLE void duplicateLayer(const QUuid &id);
    Q_INVOKABLE void renameLayer(const QUuid &id, const QString &name);
    Q_INVOKABLE void removeLayer(const QUuid &id);
    Q_INVOKABLE void removeAllLayers();
    Q_INVOKABLE void moveLayer(int from, int to);

Q_SIGNALS:
    void callsChanged();

private:
    struct Layer
    {
        QUuid id;
        QString name;
        int effect = 0;
        Ui::ColorVariant color;
        bool hasAssignments = false;
    };

    int rowOf(const QUuid &id) const;
    void log(const QString &call);

    QList<Layer> m_layers;
    QStringList m_calls;
};

} // namespace TestBench
