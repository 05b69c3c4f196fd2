#pragma once

// What the macros feature carries beyond the input event itself: a macro's
// playback configuration with its two enumerations, the 16-bit decimal code
// of delays, the debug form of a macro step, and the paged lists of macro ids
// and macro steps.

#include "protocol/engine/ListPart.h"
#include "protocol/values/EnumNames.h"
#include "protocol/values/MacroDelay.h"
#include "protocol/values/MacroEvent.h"
#include "protocol/values/MacrosTypes.h"
#include "protocol/wire/Exceptions.h"

#include <QDebug>
#include <QMetaType>

#include <cstdint>

enum TD_Macros_PlaybackMode : uint8_t {
    TD_Macros_PlaybackMode_Once = 0,
    TD_Macros_PlaybackMode_Hold = 1,
    TD_Macros_PlaybackMode_Repeat = 2,
};

enum TD_Macros_DelayMode : uint8_t {
    TD_Macros_DelayMode_None = 0,
    TD_Macros_DelayMode_Fixed = 1,
    TD_Macros_DelayMode_Variable = 2,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Macros_PlaybackMode)
TANDEM_DECLARE_ENUM_NAMES(TD_Macros_DelayMode)

// How a stored macro plays back.
struct MacroConfig
{
    TD_Macros_PlaybackMode paybackMode = TD_Macros_PlaybackMode_Once;
    TD_Macros_DelayMode delayMode = TD_Macros_DelayMode_None;
    uint32_t delay = 0; // milliseconds, decoded

    bool operator==(const MacroConfig &other) const = default;
};

// MacroConfig{paybackMode:Once; delayMode:Variable; delay:0}
QDebug operator<<(QDebug debug, const MacroConfig &config);

bool operator==(const MacroEvent &a, const MacroEvent &b);
inline bool operator!=(const MacroEvent &a, const MacroEvent &b) { return !(a == b); }

// MacroEvent{MacroEvent{StandardKeyPress{4}, delay 100}}
QDebug operator<<(QDebug debug, const MacroEvent &event);

// Pages of macro ids and of one macro's steps; both count and offset are u16.
using MacroIdList = List<TD_Macros_MacroId, quint16, quint16>;
using MacroIdsPart = MacroIdList::Part;
using MacroEventList = List<MacroEvent, quint16, quint16>;
using MacroEventsPart = MacroEventList::Part;

// A macro step that has no wire form (the Invalid event): writing it would
// leave its delay without an event, so the write is refused before anything
// is sent.
class InvalidMacroEvent : public BaseException
{
public:
    explicit InvalidMacroEvent(qint64 index);
    void raise() const override { throw *this; }
    InvalidMacroEvent *clone() const override;
    bool isEqual(const BaseException &other) const override;

    qint64 index() const { return m_index; }

private:
    qint64 m_index;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::MacroConfig)
