#pragma once

#include <QHash>
#include <QObject>
#include <QUuid>
#include <QtGlobal>

#include <memory>
#include <optional>

// Between the profile's macro ids and the ids of the macros last written to
// (or read from) one device. GUI thread only.
class TandemIdsMapper : public QObject
{
    Q_OBJECT

public:
    TandemIdsMapper();
    ~TandemIdsMapper() override;

    bool isEmpty() const;
    // Implicitly shared: no copy of the entries.
    QHash<quint16, QUuid> macroIdsMapping() const;
    // Emits macroIdsMappingChanged only when the table differs.
    void setMacroIdsMapping(const QHash<quint16, QUuid> &mapping);

    std::optional<QUuid> toMacroId(quint16 protocolId) const;
    // One of the device ids carrying the profile id.
    std::optional<quint16> toProtocolId(const QUuid &macroId) const;

    // While the device's macro list is being rewritten no device id names a
    // profile macro yet: the table is empty until the write has ended with
    // the new one (or with none, when it failed).
    void beginMacrosWrite();
    void endMacrosWrite(const QHash<quint16, QUuid> &mapping);
    bool isWritingMacros() const;

signals:
    void macroIdsMappingChanged();
    // At the end of each write, after macroIdsMappingChanged when the table
    // changed with it.
    void macrosWriteEnded();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
