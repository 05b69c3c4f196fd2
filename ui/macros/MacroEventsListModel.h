#pragma once

#include "profiles/properties/macros/MacrosSubproperty.h"
#include "ui/macros/MacroEnums.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

namespace Ui::Macros {

// The events of the edited macro, one row each in playing order, with the
// key named for the device's visual layout. It holds its own copy of the list
// and announces every change with eventListChanged; the recording model
// writes it into the macro.
class MacroEventsListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasEvents READ hasEvents NOTIFY hasEventsChanged FINAL)
    Q_PROPERTY(bool hasInvalidEvents READ hasInvalidEvents NOTIFY hasInvalidEventsChanged FINAL)
    Q_PROPERTY(bool maxEventsCountReached READ maxEventsCountReached NOTIFY maxEventsCountReachedChanged FINAL)

public:
    enum Roles {
        RecordDeviceRole = Qt::UserRole,
        KeyRole,
        DelayRole,
        IsPressRole,
        IsInvalidRole,
    };

    // The delays the model stores, in milliseconds. A device holds this one
    // exactly, so that no delay within it is held as a longer one.
    static constexpr qint64 MaxDelay = 3600000;
    // `value` within 0..MaxDelay, as the device holds it (the nearest its
    // wire form carries): what the editors store and show.
    [[nodiscard]] static qint64 heldDelay(qint64 value);

    explicit MacroEventsListModel(QObject *parent = nullptr);
    ~MacroEventsListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool hasEvents() const;
    [[nodiscard]] bool hasInvalidEvents() const;
    [[nodiscard]] bool maxEventsCountReached() const;

    [[nodiscard]] ::Profiles::Macros::MacroEvents events() const;
    void appendEvent(const DeviceProtocol::Macros::Event &event);
    // Changes only the rows that differ.
    void setEvents(const ::Profiles::Macros::MacroEvents &events);
    void setInvalidEvents(const QList<int> &rows);
    void setMaxEventsCount(int count);
    [[nodiscard]] int maxEventsCount() const;
    // DeviceProtocol::DeviceLayout::VisualLayout; -1: none.
    void setVisualLayout(int layout);
    [[nodiscard]] int visualLayout() const;

    Q_INVOKABLE void clearEventsList();
    Q_INVOKABLE void removeEvent(int row);
    // Row-move convention of item models: `to` may equal the row count.
    Q_INVOKABLE void moveEvent(int from, int to);
    // Takes heldDelay(value).
    Q_INVOKABLE void updateEventDelay(int row, int value);

signals:
    void eventListChanged(::Profiles::Macros::MacroEvents events);
    void hasEventsChanged();
    void hasInvalidEventsChanged();
    void maxEventsCountReachedChanged();

public slots:
    void updateHasEvents();
    void updateMaxEventsCountReached();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Macros
