#include "protocol/features/MacrosFeature.h"

#include "protocol/features/FeatureParsers.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Names.h"
#include "protocol/wire/Payload.h"

#include <limits>

NV_LOGGING_CATEGORY(lcMacros, "tandem.macros")

namespace Tandem {


MacroIdsPart FeatureParsers::macroIdsPage(PayloadReader &reader, quint16 offset)
{
    MacroIdsPart page;
    page.count = reader.readU16();
    page.offset = offset;
    while (reader.bytesAvailable() > 0)
        page.items.append(reader.readU16());
    return page;
}

MacroEventsPart FeatureParsers::macroEventsPage(const QByteArray &params, quint16 offset)
{
    PayloadReader reader(params);
    MacroEventsPart page;
    page.count = reader.readU16();
    page.offset = offset;
    while (reader.bytesAvailable() > 0) {
        const qsizetype at = reader.offset();
        MacroEvent step;
        step.event = MacroEvent::fromStream(reader);
        // An unknown type has no known width: the bytes behind it cannot
        // be placed, so the page cannot be trusted.
        if (step.event.index() == 0)
            throw ParsingFailed(QStringLiteral("Invalid macro event type %1").arg(quint8(params.at(at))));
        step.delay = decodeDecimal16(reader.readU16());
        page.items.append(step);
    }
    return page;
}

namespace {

constexpr qsizetype MaxListLength = std::numeric_limits<quint16>::max();
constexpr qsizetype MaxNameLength = std::numeric_limits<quint8>::max();

QByteArray macroIdParameter(TD_Macros_MacroId macroId)
{
    PayloadWriter writer;
    writer << macroId;
    return writer.data();
}

// The index of the first step without a wire form, or -1.
qsizetype firstInvalidEvent(const QList<MacroEvent> &events)
{
    for (qsizetype index = 0; index < events.size(); ++index) {
        if (events.at(index).event.index() == 0)
            return index;
    }
    return -1;
}

} // namespace

MacrosFeature::MacrosFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

MacrosFeature::~MacrosFeature() = default;

// ---- Pages ----

QFuture<MacroIdsPart> MacrosFeature::getMacros(quint16 offset)
{
    qCDebug(lcMacros) << "Request GetMacros. Offset:" << offset;
    PayloadWriter writer;
    writer << offset;
    return FeatureReply::parse(sendRequest(TD_Macros_Command_GetMacros, writer.data()), [offset](PayloadReader &reader) {
        const MacroIdsPart page = FeatureParsers::macroIdsPage(reader, offset);
        qCDebug(lcMacros) << "GetMacros succeed. " << page;
        return page;
    });
}

QFuture<std::true_type> MacrosFeature::setMacros(const MacroIdsPart &page)
{
    qCDebug(lcMacros) << "Request SetMacros." << page;
    PayloadWriter writer;
    writer << page.count << page.offset;
    for (const TD_Macros_MacroId macroId : page.items)
        writer << macroId;
    return FeatureReply::complete(sendRequest(TD_Macros_Command_SetMacros, writer.data()),
                                  [] { qCDebug(lcMacros) << "SetMacros succeed"; });
}

QFuture<MacroEventsPart> MacrosFeature::getMacroEvents(TD_Macros_MacroId macroId, quint16 offset)
{
    qCDebug(lcMacros) << "Request GetMacroEvents. MacroId:" << macroId << "Offset:" << offset;
    PayloadWriter writer;
    writer << macroId << offset;
    // Parsed from the raw bytes, so that a refused type can be named.
    QFuture<QByteArray> reply = sendRequest(TD_Macros_Command_GetMacroEvents, writer.data());
    return FutureUtils::thenSync(reply, [offset](const QByteArray &params) {
        const MacroEventsPart page = FeatureParsers::macroEventsPage(params, offset);
        qCDebug(lcMacros) << "GetMacroEvents succeed. " << page;
        return page;
    });
}

QFuture<std::true_type> MacrosFeature::setMacroEvents(TD_Macros_MacroId macroId, const MacroEventsPart &page)
{
    const qsizetype invalid = firstInvalidEvent(page.items);
    if (invalid >= 0)
        return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidMacroEvent(page.offset + invalid));

    qCDebug(lcMacros) << "Request SetMacroEvents. MacroId:" << macroId << page;
    PayloadWriter writer;
    writer << macroId << page.count << page.offset;
    for (const MacroEvent &step : page.items)
        writer << step.event << encodeDecimal16(step.delay);
    return FeatureReply::complete(sendRequest(TD_Macros_Command_SetMacroEvents, writer.data()),
                                  [] { qCDebug(lcMacros) << "SetMacroEvents succeed"; });
}

// ---- Whole lists ----

QFuture<QList<TD_Macros_MacroId>> MacrosFeature::getAllMacros()
{
    return getFullList<MacroIdList>([this](quint16 offset) { return getMacros(offset); });
}

QFuture<std::true_type> MacrosFeature::setAllMacros(const QList<TD_Macros_MacroId> &macroIds, quint16 pageSize)
{
    // A longer list's count would wrap, and the write would end early as a success.
    if (macroIds.size() > MaxListLength)
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(macroIds.size(), MaxListLength));
    return setFullList<MacroIdList>([this](const MacroIdsPart &page) { return setMacros(page); }, macroIds,
                                    int(pageSize));
}

QFuture<QList<MacroEvent>> MacrosFeature::getAllMacroEvents(TD_Macros_MacroId macroId)
{
    return getFullList<MacroEventList>(
        [this, macroId](quint16 offset) { return getMacroEvents(macroId, offset); });
}

QFuture<std::true_type> MacrosFeature::setAllMacroEvents(TD_Macros_MacroId macroId, const QList<MacroEvent> &events,
                                                         quint16 pageSize)
{
    if (events.size() > MaxListLength)
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(events.size(), MaxListLength));
    const qsizetype invalid = firstInvalidEvent(events);
    if (invalid >= 0)
        return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidMacroEvent(invalid));
    return setFullList<MacroEventList>(
        [this, macroId](const MacroEventsPart &page) { return setMacroEvents(macroId, page); }, events,
        int(pageSize));
}

// ---- Configuration and name ----

QFuture<MacroConfig> MacrosFeature::getMacroConfig(TD_Macros_MacroId macroId)
{
    qCDebug(lcMacros) << "Request GetMacroConfig. MacroId:" << macroId;
    return FeatureReply::parse(sendRequest(TD_Macros_Command_GetMacroConfig, macroIdParameter(macroId)), [](PayloadReader &reader) {
        MacroConfig config;
        config.paybackMode = reader.read<TD_Macros_PlaybackMode>();
        config.delayMode = reader.read<TD_Macros_DelayMode>();
        config.delay = decodeDecimal16(reader.readU16());
        qCDebug(lcMacros) << "GetMacroConfig succeed. " << config;
        return config;
    });
}

QFuture<std::true_type> MacrosFeature::setMacroConfig(TD_Macros_MacroId macroId, const MacroConfig &config)
{
    qCDebug(lcMacros) << "Request SetMacroConfig. MacroId:" << macroId << config;
    PayloadWriter writer;
    writer << macroId << config.paybackMode << config.delayMode << encodeDecimal16(config.delay);
    return FeatureReply::complete(sendRequest(TD_Macros_Command_SetMacroConfig, writer.data()),
                                  [] { qCDebug(lcMacros) << "SetMacroConfig succeed"; });
}

QFuture<QString> MacrosFeature::getMacroName(TD_Macros_MacroId macroId)
{
    qCDebug(lcMacros) << "Request GetMacroName. MacroId:" << macroId;
    return FeatureReply::parse(sendRequest(TD_Macros_Command_GetMacroName, macroIdParameter(macroId)), [](PayloadReader &reader) {
        const QString name = QString::fromUtf8(reader.readBytesU8());
        qCDebug(lcMacros).nospace() << "GetMacroName succeed. Name:" << name;
        return name;
    });
}

QFuture<std::true_type> MacrosFeature::setMacroName(TD_Macros_MacroId macroId, const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    // The count is one byte: a longer name would go out with a wrong count.
    if (utf8.size() > MaxNameLength)
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(utf8.size(), MaxNameLength));

    qCDebug(lcMacros) << "Request SetMacroName. MacroId:" << macroId << "Name:" << name;
    PayloadWriter writer;
    writer << macroId << quint8(utf8.size());
    writer.writeRaw(utf8);
    return FeatureReply::complete(sendRequest(TD_Macros_Command_SetMacroName, writer.data()),
                                  [] { qCDebug(lcMacros) << "SetMacroName succeed"; });
}

// ---- Recording and playback ----

QFuture<std::true_type> MacrosFeature::startRecording(const QList<TD_Macros_InputEventType> &events)
{
    if (events.size() > MaxNameLength)
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(events.size(), MaxNameLength));

    if (lcMacros().isDebugEnabled()) {
        QList<int> types;
        for (const TD_Macros_InputEventType type : events)
            types.append(int(type));
        qCDebug(lcMacros) << "Request StartRecording. Events:" << types;
    }
    PayloadWriter writer;
    writer << quint8(events.size());
    for (const TD_Macros_InputEventType type : events)
        writer << type;
    return FeatureReply::complete(sendRequest(TD_Macros_Command_StartRecording, writer.data()),
                                  [] { qCDebug(lcMacros) << "StartRecording succeed"; });
}

QFuture<std::true_type> MacrosFeature::stopRecording()
{
    qCDebug(lcMacros) << "Request StopRecording";
    return FeatureReply::complete(sendRequest(TD_Macros_Command_StopRecording),
                                  [] { qCDebug(lcMacros) << "StopRecording succeed"; });
}

QFuture<std::true_type> MacrosFeature::abortPlayback()
{
    qCDebug(lcMacros) << "Request AbortPlayback";
    return FeatureReply::complete(sendRequest(TD_Macros_Command_AbortPlayback),
                                  [] { qCDebug(lcMacros) << "AbortPlayback succeed"; });
}

// ---- Notifications ----

void MacrosFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcMacros, notificationId, params, macrosNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Macros_Notification_MacrosChanged: {
            const TD_SessionId sessionId = reader.readU8();
            qCDebug(lcMacros) << "Macros changed. SessionId:" << int(sessionId);
            Q_EMIT macrosChanged(sessionId);
            return true;
        }
        case TD_Macros_Notification_MacroConfigChanged:
        case TD_Macros_Notification_MacroEventsChanged:
        case TD_Macros_Notification_MacroNameChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_Macros_MacroId macroId = reader.readU16();
            if (notificationId == TD_Macros_Notification_MacroConfigChanged) {
                qCDebug(lcMacros) << "Macro config changed. SessionId:" << int(sessionId) << "MacroId:" << macroId;
                Q_EMIT macroConfigChanged(sessionId, macroId);
            } else if (notificationId == TD_Macros_Notification_MacroEventsChanged) {
                qCDebug(lcMacros) << "Macro events changed. SessionId:" << int(sessionId) << "MacroId:" << macroId;
                Q_EMIT macroEventsChanged(sessionId, macroId);
            } else {
                qCDebug(lcMacros) << "Macro name changed. SessionId:" << int(sessionId) << "MacroId:" << macroId;
                Q_EMIT macroNameChanged(sessionId, macroId);
            }
            return true;
        }
        case TD_Macros_Notification_InputEvent: {
            // A bare event of an unknown type is passed on as Invalid.
            const MacroEvent::Event event = MacroEvent::fromStream(reader);
            // Keys the user presses are not the log's: the kind only.
            qCDebug(lcMacros).noquote() << "Input event. Event:" << event.kind();
            Q_EMIT inputEvent(event);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
