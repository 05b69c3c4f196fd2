#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The per-user entry that starts a program at logon: its command line and
// whether it is approved (enabled): whether the logon starts it as it stands.
class IAutostartEntry
{
public:
    enum class Approval {
        Missing,
        Malformed,
        Enabled,
        Disabled,
        // Something other than an entry of this user's lies at its place
        // (a folder, a FIFO, a file larger than any entry, another user's
        // entry), or its folder is not this user's own: neither read nor
        // written.
        Unavailable,
    };

    // What kept the entry from being read or written, as last found; a
    // write that lands ends a refused one.
    struct Refusal
    {
        enum class Kind {
            None,
            // Something other than an entry lies at its place.
            LeftAlone,
            // Another user's entry lies at its place, or in its folder of
            // another user's: the desktop may run its command at this
            // user's logon.
            OtherUsers,
            // It cannot be written: its folder read-only, another user's,
            // or a link to nothing; or the entry is that of the user whose
            // home this is, not this run's (root run in that home).
            Unwritable,
        };
        Kind kind = Kind::None;
        // For the log.
        QString why;
    };

    virtual ~IAutostartEntry() = default;

    // The command line that runs `program` with `option`, quoted as the
    // entry's format wants it.
    virtual QString commandFor(const QString &program, const QString &option) const = 0;
    // Whether `command` starts a program that is there, as the desktop finds
    // it at logon: false where it names none, or one removed or moved.
    virtual bool startsAProgram(const QString &command) const = 0;

    virtual std::optional<QString> command() = 0;
    virtual bool setCommand(const QString &command) = 0;
    virtual Approval approval() = 0;
    // Writes the approval; keeps everything else of the entry but what would
    // keep an approved entry from starting.
    virtual bool setApproval(bool enabled) = 0;
    // Brings what else of the entry names a program (an XDG entry's TryExec)
    // to the program its command starts, where the desktop would pass the
    // entry over for it; false where that write failed.
    virtual bool followCommand() { return true; }
    // Where the entry lives, for log lines.
    virtual QString location() const = 0;
    virtual Refusal refusal() const { return {}; }
};

} // namespace Platform
