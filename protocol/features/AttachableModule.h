#pragma once

// What the numpad and media-dock features share about their module's attach
// state: the StateInfo record (state u8, position u8) on the wire, GetState
// and the emulated devices' SetEmulatedState. `Info` has the members `state`
// and `pos` and prints itself to QDebug.

#include "protocol/engine/FeatureConventions.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Payload.h"

#include <QFuture>
#include <QLoggingCategory>

#include <type_traits>

namespace Tandem::AttachableModule {

template <typename Info>
Info readState(PayloadReader &reader)
{
    Info info;
    info.state = reader.read<decltype(info.state)>();
    info.pos = reader.read<decltype(info.pos)>();
    return info;
}

template <typename Info>
QFuture<Info> getState(TandemFeature *feature, TD_CommandId command, const QLoggingCategory &(*category)())
{
    qCDebug(category) << "Request GetState.";
    return FeatureReply::parse(feature->sendRequest(command), [category](PayloadReader &reader) {
        const Info info = readState<Info>(reader);
        qCDebug(category) << "GetState succeeded:" << info;
        return info;
    });
}

template <typename Info>
QFuture<std::true_type> setState(TandemFeature *feature, TD_CommandId command, const Info &info,
                                 const QLoggingCategory &(*category)())
{
    qCDebug(category) << "Request SetState:" << info;
    PayloadWriter writer;
    writer.write(info.state).write(info.pos);
    return FeatureReply::complete(feature->sendRequest(command, writer.data()),
                                  [category] { qCDebug(category) << "SetState succeeded."; });
}

} // namespace Tandem::AttachableModule
