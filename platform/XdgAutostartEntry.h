#pragma once

#include "platform/IAutostartEntry.h"

#include <QStringList>

namespace Platform {

// A desktop entry in the user's XDG autostart folder
// ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart), named after the
// application. The command is its Exec key, a TryExec coming along; the
// approval is whether the desktops start it at logon as it stands: on only
// where no line of it keeps any of them from it (Hidden, the desktops' own
// switch, with X-GNOME-Autostart-enabled kept in step, each key's last line
// read as they read a boolean; X-systemd-skip; a startup phase), and
// neither switch given is on, unless the desktop passes the entry over (no
// Type=Application, a TryExec naming nothing there, OnlyShowIn or NotShowIn
// keeping this session's desktop out). Turning it on mends all of that;
// turning it off leaves each desktop one line of each switch, off.
// Other programs write that folder too: only a regular file of a desktop
// entry's size is read there, without ever waiting on what lies at its
// place, and only such a file or nothing is written over. The folder is
// made this user's alone where missing; an entry, or a folder, that is not
// this user's own is neither read nor written. Each refusal is logged once.
class XdgAutostartEntry : public IAutostartEntry
{
public:
    explicit XdgAutostartEntry(QString applicationName, QString folder = {});

    static QString defaultFolder();
    // One argument quoted for an Exec key.
    static QString quoteArgument(const QString &argument);
    // The program an Exec key's value runs, its first argument unquoted;
    // nullopt where it names none (blank, a quote left open).
    static std::optional<QString> programOf(const QString &exec);

    QString filePath() const { return m_filePath; }

    QString commandFor(const QString &program, const QString &option) const override;
    bool startsAProgram(const QString &command) const override;
    std::optional<QString> command() override;
    bool setCommand(const QString &command) override;
    Approval approval() override;
    bool setApproval(bool enabled) override;
    bool followCommand() override;
    QString location() const override { return m_filePath; }
    Refusal refusal() const override;

private:
    struct Contents
    {
        enum class Place { Entry, Nothing, Foreign };
        Place place = Place::Nothing;
        QStringList lines;
    };

    // What lies at the entry's place; something foreign is logged once.
    Contents read();
    Contents foreign(Refusal::Kind kind, const QString &why);
    // The entry's lines, or a new entry where there is none.
    std::optional<QStringList> linesToEdit();
    bool writeLines(const QStringList &lines);
    // The value of the key's last line in the [Desktop Entry] group.
    std::optional<QString> entryValue(const QStringList &lines, const QString &key) const;
    // Sets the key in the [Desktop Entry] group, its one line, adding group
    // and key where missing.
    void setEntryValue(QStringList &lines, const QString &key, const QString &value) const;
    void removeEntryValue(QStringList &lines, const QString &key) const;
    QStringList newEntry() const;
    // Whether the desktop passes the entry over at logon, switched on or not.
    bool passedOver(const QStringList &lines) const;
    // A TryExec that names nothing there names the program of the Exec key;
    // whether it changed.
    bool bringTryExecAlong(QStringList &lines) const;
    // OnlyShowIn and NotShowIn let this session's desktop start it.
    void showInThisSession(QStringList &lines) const;

    QString m_applicationName;
    QString m_filePath;
    bool m_foreignReported = false;
    // What the last read found at its place, and why the last write failed.
    Refusal m_readRefusal;
    Refusal m_writeRefusal;
};

} // namespace Platform
