#pragma once

// The emulation's state file, a test seam: with TAVRIN_EMULATOR_STATE naming a
// file, what every emulated device holds is written there as one JSON
// document, an object per serial number with an object per feature:
//
//     { "KB0000000001": { "modelId": 4097,
//                         "lighting": { "mode": "Global", "global": {...}, "layers": [...] } } }
//
// Written atomically, after the emulation has handled requests or events
// (at most one write per 100 ms, and only when the document differs from the
// last one written) and at quit. A write that fails is logged once for each
// run of failures, and the write that lands after them too. A hub's nodes are entries of their own,
// with "hub", "node" and "connected". A device that went keeps the entry it
// had then, with "present" false, as its settings stay on it unplugged.
// Without the variable nothing is written, and real devices never come near
// it.

#include "protocol/emulator/Emulator.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

namespace Tandem {

class EmulatorStateFile : public QObject
{
    Q_OBJECT

public:
    // The variable's file, or null without it (or before the application
    // object exists). Lives on the application's thread until its end.
    static EmulatorStateFile *instance();

    explicit EmulatorStateFile(const QString &path, QObject *parent = nullptr);
    ~EmulatorStateFile() override;

    QString path() const;

    // The device stays registered until removed; every call into it must
    // hold `lock`. Any thread.
    void addDevice(const EmulatedDevice *device, std::shared_ptr<std::recursive_mutex> lock);
    void removeDevice(const EmulatedDevice *device);
    // The devices may have changed: schedules a write. Any thread.
    void touch();
    // Writes at once if the document changed. The object's thread.
    void writeNow();

    // What would be written now.
    QJsonObject document() const;
    // One device's entry (the caller holds its lock).
    static QJsonObject describe(const EmulatedDevice *device);

private:
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
