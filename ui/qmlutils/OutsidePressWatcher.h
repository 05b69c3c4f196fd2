#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Ui {

// Tells a press in the item's window that lands outside the item, before
// the window hands it on; the press itself goes on unchanged. A field ends
// its editing there, also where what was pressed takes no focus of its own.
class OutsidePressWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit OutsidePressWatcher(QObject *parent = nullptr);

    [[nodiscard]] QQuickItem *item() const;
    void setItem(QQuickItem *item);
    [[nodiscard]] bool enabled() const;
    void setEnabled(bool enabled);

signals:
    void itemChanged();
    void enabledChanged();
    void pressedOutside();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowConnection;
    bool m_enabled = true;
};

} // namespace Ui
