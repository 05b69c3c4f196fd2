#pragma once

#include "qml/Core/common/RecordingTestSetup.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <memory>

class QQmlEngine;

namespace Ui {
class DeviceModel;
}

namespace TestBench {

// A device's sub-screens as the menu reads them: the roles of the core
// model's sub-screens list and its visibility signal, with the visibility
// switched by the test.
class FakeSubscreensModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Sub-screen values (DeviceSubscreen), all visible.
    explicit FakeSubscreensModel(const QList<int> &subscreens, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The row's data change first, then the signal; the same value again
    // does nothing.
    Q_INVOKABLE void setVisible(int subscreen, bool visible);

signals:
    void isVisibleChanged(int subscreen, bool state);

private:
    struct Row
    {
        int subscreen = 0;
        bool visible = true;
    };
    QList<Row> m_rows;
};

// The devices list with the roles and role numbers of the core model's list;
// the test adds, removes and changes rows.
class FakeDevicesList : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A device of `type` (DeviceType) with `status` (DeviceStatus); its id.
    Q_INVOKABLE QVariant add(const QString &name, int type, int status, QObject *subscreens);
    Q_INVOKABLE void remove(const QVariant &id);
    Q_INVOKABLE void setStatus(const QVariant &id, int status);
    Q_INVOKABLE void setSubscreens(const QVariant &id, QObject *subscreens);
    void clear();

private:
    struct Row
    {
        QUuid id;
        QString name;
        int type = 0;
        int status = 0;
        QPointer<QObject> subscreens;
    };
    [[nodiscard]] int rowOf(const QVariant &id) const;
    QList<Row> m_rows;
};

// The bench of the devices menu tests: the devices list ("devices", for the
// real categorizer to split), the active device as the core model's device
// model ("activeDevice"), sub-screen models made on demand and the warnings
// a test logged.
class DevicesMenuTestSetup : public RecordingTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)
    Q_PROPERTY(QObject *devices READ devices CONSTANT)
    Q_PROPERTY(QObject *activeDevice READ activeDevice CONSTANT)

public:
    explicit DevicesMenuTestSetup(QObject *parent = nullptr);
    ~DevicesMenuTestSetup() override;

    [[nodiscard]] QString grabsDir() const;
    [[nodiscard]] QString galleryPath() const;
    QObject *devices() const;
    QObject *activeDevice() const;

    // Sub-screen values (DeviceSubscreen); the bench owns the model until
    // reset().
    Q_INVOKABLE QObject *makeSubscreens(const QVariantList &subscreens);
    // The active device: `id` and `type` (DeviceType) as the device list's row
    // says; None for no active device.
    Q_INVOKABLE void activate(const QVariant &id, int type);
    Q_INVOKABLE void deactivate();
    // No devices, no active device, no sub-screen models.
    Q_INVOKABLE void reset();
    // The picture of a device type from the style's icons.
    Q_INVOKABLE QUrl pictureOf(int type) const;


public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace TestBench
