#pragma once

#include <QObject>

#include <memory>

namespace Platform {

// Whether the desktop prefers dark surfaces. Reading never blocks: the
// answer comes later as a signal, and so does every change after it.
class IColorSchemeSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Asks for the current scheme and follows its changes; call once.
    virtual void start() = 0;

signals:
    // The first answer and every change reported since: true for dark; false
    // for light, for no preference and when nothing can be read.
    void darkModeRead(bool isDark);
};

// The desktop portal's appearance setting on the session bus.
std::shared_ptr<IColorSchemeSource> createColorSchemeSource();

} // namespace Platform
