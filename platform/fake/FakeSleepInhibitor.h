#pragma once

#include "platform/ISleepInhibitor.h"

#include <QStringList>

namespace Platform {

// Records each take and let-go; refuses each take while `refusal` is set.
class FakeSleepInhibitor : public ISleepInhibitor
{
    Q_OBJECT

public:
    using ISleepInhibitor::ISleepInhibitor;

    void take(const QString &who, const QString &why) override
    {
        if (held)
            return;
        events.append(QStringLiteral("take %1: %2").arg(who, why));
        if (!refusal.isEmpty()) {
            emit refused(refusal);
            return;
        }
        held = true;
    }
    void letGo() override
    {
        if (!held)
            return;
        held = false;
        events.append(QStringLiteral("let go"));
    }
    [[nodiscard]] bool isHeld() const override { return held; }

    bool held = false;
    QString refusal;
    QStringList events;
};

} // namespace Platform
