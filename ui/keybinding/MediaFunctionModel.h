#pragma once

#include "ui/keybinding/AbstractFunctionModel.h"
#include "ui/keybinding/IAudioOutputsSource.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

// The machine's audio outputs, following the system while it lives.
class AvailableAudioOutListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole,
        IdRole,
    };

    explicit AvailableAudioOutListModel(std::unique_ptr<Ui::KeyBinding::IAudioOutputsSource> source,
                                        QObject *parent = nullptr);
    ~AvailableAudioOutListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void reload();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

namespace Ui::KeyBinding {

// A media action; for SpecificSound also the audio output to switch to.
class MediaFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *actionsModel READ actionsModel CONSTANT FINAL)
    Q_PROPERTY(QAbstractListModel *audioOutputsModel READ audioOutputsModel CONSTANT FINAL)
    Q_PROPERTY(QByteArray audioOutput READ audioOutput WRITE setAudioOutput NOTIFY audioOutputChanged FINAL)
    Q_PROPERTY(bool audioOutputVisible READ audioOutputVisible NOTIFY audioOutputVisibleChanged FINAL)

public:
    // Without a source the list follows the system's outputs.
    explicit MediaFunctionModel(const QList<DeviceProtocol::Bindings::MediaAction> &actions,
                                std::unique_ptr<IAudioOutputsSource> source = {}, QObject *parent = nullptr);
    ~MediaFunctionModel() override;

    [[nodiscard]] QAbstractListModel *actionsModel() const;
    [[nodiscard]] QAbstractListModel *audioOutputsModel() const;
    [[nodiscard]] QByteArray audioOutput() const;
    void setAudioOutput(const QByteArray &id);
    [[nodiscard]] bool audioOutputVisible() const;

    void retranslate() override;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;

signals:
    void audioOutputChanged();
    void audioOutputVisibleChanged();

public slots:
    void onActionIndexChanged(int index);

private:
    void fillActionsModel();
    void updateAudioOutputVisible();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
