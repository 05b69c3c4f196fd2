#pragma once

// Numpad module feature (32): whether the detachable numpad is attached and
// where, and the pictures of its display keys, moved in chunks inside one
// transaction per picture.

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/MediaItem.h"
#include "protocol/values/NumpadTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QDebug>
#include <QFuture>
#include <QMetaType>

#include <type_traits>

// Key id of a numpad display key.
typedef uint16_t TD_Numpad_KeyId;

namespace Tandem {

struct NumpadStateInfo
{
    TD_Numpad_State state = TD_Numpad_State_Disconnected; // unknown values pass through
    TD_Numpad_Position pos = TD_Numpad_Position_None;

    bool operator==(const NumpadStateInfo &other) const = default;
};

// The 9-byte head of a key image stream.
using NumpadImageHeader = MediaHeader<TD_Numpad_ImageFormat>;

using NumpadImage = MediaItem<TD_Numpad_ImageFormat>;

// NumpadState{state: Connected; pos: Left}
QDebug operator<<(QDebug debug, const NumpadStateInfo &info);
// NumpadImageHeader{totalSize: 509; width: 20; height: 15; format: Jpeg}
QDebug operator<<(QDebug debug, const NumpadImageHeader &header);
// The header's form; the data is not printed.
QDebug operator<<(QDebug debug, const NumpadImage &image);

class NumpadModuleFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit NumpadModuleFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~NumpadModuleFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_NumpadModule; }

    QFuture<NumpadStateInfo> getState();
    // Emulated devices take it as their module's state.
    QFuture<std::true_type> setState(const NumpadStateInfo &info);

    // The whole picture of a key, in one transaction; progress counts the
    // stream bytes received against the header's totalSize. Cancelling stops
    // after the chunk in flight.
    QFuture<NumpadImage> getImage(TD_Numpad_KeyId keyId);
    // totalSize must be 9 plus the data's length (UnexpectedDataSize
    // otherwise); an all-zero header without data sends nothing.
    QFuture<std::true_type> setImage(TD_Numpad_KeyId keyId, const NumpadImage &image);

    // One chunk of the stream, outside any transaction.
    QFuture<QByteArray> getImage(TD_Numpad_KeyId keyId, quint32 offset, quint32 size);
    QFuture<std::true_type> setImage(TD_Numpad_KeyId keyId, quint32 offset, const QByteArray &chunk);

Q_SIGNALS:
    void stateChanged(Tandem::NumpadStateInfo info);
    void imageChanged(TD_SessionId sessionId, TD_Numpad_KeyId keyId);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;

private:
    QFuture<QByteArray> requestImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId, quint32 offset,
                                          quint32 size);
    QFuture<std::true_type> sendImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId, quint32 offset,
                                           const QByteArray &chunk);
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::NumpadStateInfo)
