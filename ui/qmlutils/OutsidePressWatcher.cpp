#include "ui/qmlutils/OutsidePressWatcher.h"

#include <QEvent>
#include <QEventPoint>
#include <QPointerEvent>
#include <QQuickWindow>

namespace Ui {

OutsidePressWatcher::OutsidePressWatcher(QObject *parent)
    : QObject(parent)
{
}

QQuickItem *OutsidePressWatcher::item() const
{
    return m_item;
}

void OutsidePressWatcher::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    disconnect(m_windowConnection);
    m_item = item;
    if (item)
        m_windowConnection = connect(item, &QQuickItem::windowChanged, this, &OutsidePressWatcher::watchWindow);
    watchWindow();
    emit itemChanged();
}

bool OutsidePressWatcher::enabled() const
{
    return m_enabled;
}

void OutsidePressWatcher::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    watchWindow();
    emit enabledChanged();
}

// Filters only the window of the item, and only while enabled: every press
// of the window passes here meanwhile.
void OutsidePressWatcher::watchWindow()
{
    QQuickWindow *window = m_enabled && m_item ? m_item->window() : nullptr;
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool OutsidePressWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_item || !event->isPointerEvent())
        return false;
    const auto *pointerEvent = static_cast<const QPointerEvent *>(event);
    if (!pointerEvent->isBeginEvent())
        return false;
    for (const QEventPoint &point : pointerEvent->points()) {
        if (point.state() != QEventPoint::Pressed)
            continue;
        if (!m_item->contains(m_item->mapFromScene(point.scenePosition()))) {
            emit pressedOutside();
            break;
        }
    }
    return false;
}

} // namespace Ui
