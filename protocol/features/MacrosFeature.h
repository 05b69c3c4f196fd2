#pragma once

// Macros feature (18): the device's list of macros, each with a playback
// configuration, a name and a list of steps (input event and delay), moved in
// pages; recording of input events and aborting a playback; and the device's
// reports of changed macros and recorded input events.

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/MacroRecords.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace Tandem {

class MacrosFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit MacrosFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~MacrosFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Macros; }

    // ---- The list of macro ids and each macro's steps, in pages ----

    QFuture<MacroIdsPart> getMacros(quint16 offset);
    QFuture<std::true_type> setMacros(const MacroIdsPart &page);
    // A step of an unknown event type fails the page with ParsingFailed: its
    // width is unknown, so nothing after it can be read.
    QFuture<MacroEventsPart> getMacroEvents(TD_Macros_MacroId macroId, quint16 offset);
    // An Invalid event fails with InvalidMacroEvent before anything is sent.
    QFuture<std::true_type> setMacroEvents(TD_Macros_MacroId macroId, const MacroEventsPart &page);

    QFuture<QList<TD_Macros_MacroId>> getAllMacros();
    // At most `pageSize` (at least 1) ids per page. More than 65535 ids fail
    // with ValueTooLong before anything is sent.
    QFuture<std::true_type> setAllMacros(const QList<TD_Macros_MacroId> &macroIds, quint16 pageSize);
    QFuture<QList<MacroEvent>> getAllMacroEvents(TD_Macros_MacroId macroId);
    // Refused before the first page (InvalidMacroEvent, ValueTooLong) so that
    // no half list is left on the device.
    QFuture<std::true_type> setAllMacroEvents(TD_Macros_MacroId macroId, const QList<MacroEvent> &events,
                                              quint16 pageSize);

    // ---- Configuration and name ----

    QFuture<MacroConfig> getMacroConfig(TD_Macros_MacroId macroId);
    QFuture<std::true_type> setMacroConfig(TD_Macros_MacroId macroId, const MacroConfig &config);
    QFuture<QString> getMacroName(TD_Macros_MacroId macroId);
    // A name of more than 255 UTF-8 bytes fails with ValueTooLong before anything is sent.
    QFuture<std::true_type> setMacroName(TD_Macros_MacroId macroId, const QString &name);

    // ---- Recording and playback ----

    // The device reports every input event of the listed types (at most 255).
    QFuture<std::true_type> startRecording(const QList<TD_Macros_InputEventType> &events);
    QFuture<std::true_type> stopRecording();
    QFuture<std::true_type> abortPlayback();

Q_SIGNALS:
    void macrosChanged(TD_SessionId sessionId);
    void macroConfigChanged(TD_SessionId sessionId, TD_Macros_MacroId macroId);
    void macroEventsChanged(TD_SessionId sessionId, TD_Macros_MacroId macroId);
    void macroNameChanged(TD_SessionId sessionId, TD_Macros_MacroId macroId);
    // An unknown event type arrives as the Invalid event.
    void inputEvent(Tandem::MacroEvent::Event macroEvent);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem
