#include "services/system/Autostart.h"

#include "foundation/Logging.h"
#include "foundation/Settings.h"
#include "platform/XdgAutostartEntry.h"

#include <QCoreApplication>

namespace Autostart {

NV_STATIC_LOGGING_CATEGORY(lcAutostart, "app_settings.autostart")

namespace {

const QString minimizeOption = QStringLiteral("--minimize");
const QString entryMadeKey = QStringLiteral("Autostart/entryMade");

Platform::XdgAutostartEntry defaultEntry()
{
    return Platform::XdgAutostartEntry(QCoreApplication::applicationName());
}

QString program() { return QCoreApplication::applicationFilePath(); }

// An entry whose program was removed or moved (a checkout's build, an older
// install) starts nothing at login while the switch shows it on: it names
// `program` from then on. One that starts a program that is there may be
// the user's own wrapper, and is kept, with what else names a program
// brought to it.
bool followProgram(Platform::IAutostartEntry &entry, const QString &command, const QString &program)
{
    if (entry.startsAProgram(command))
        return entry.followCommand();
    const QString current = entry.commandFor(program, minimizeOption);
    if (command == current)
        return true;
    // Said once the entry holds it: a refused write is said by the entry.
    if (!entry.setCommand(current))
        return false;
    qCWarning(lcAutostart).noquote() << "The autostart entry starts no program:" << command << "- it starts" << current
                                     << "from now on";
    return true;
}

} // namespace

void init()
{
    auto entry = defaultEntry();
    init(entry, QCoreApplication::applicationName(), program());
}

bool isEnabled()
{
    auto entry = defaultEntry();
    return isEnabled(entry, QCoreApplication::applicationName());
}

bool setEnabled(bool enabled)
{
    auto entry = defaultEntry();
    return setEnabled(entry, program(), enabled);
}

void init(Platform::IAutostartEntry &entry, const QString &, const QString &program)
{
    using Approval = Platform::IAutostartEntry::Approval;
    // Not ours to repair; the entry has said what lies there.
    if (entry.approval() == Approval::Unavailable)
        return;
    bool made = false;
    if (const std::optional<QString> command = entry.command()) {
        followProgram(entry, *command, program);
    } else {
        const QString added = entry.commandFor(program, minimizeOption);
        qCWarning(lcAutostart).noquote() << "StartupAppKey not found. Add" << added;
        made = entry.setCommand(added);
    }
    // A new entry gets its switch written; one found without it (the
    // installed desktop entry copied there) starts as it is, and is kept.
    const Approval approval = entry.approval();
    if (made || approval == Approval::Missing || approval == Approval::Malformed) {
        qCWarning(lcAutostart) << "StartupAppEnabledKey not found. Init value";
        entry.setApproval(true);
    }
}

void initAtStart(Platform::IAutostartEntry &entry, const QString &applicationName, const QString &program)
{
    if (CommonUtils::readSetting(entryMadeKey).toBool()) {
        qCDebug(lcAutostart) << "The autostart entry was made at an earlier start: only its program followed";
        if (const std::optional<QString> command = entry.command())
            followProgram(entry, *command, program);
        return;
    }
    init(entry, applicationName, program);
    // Until it is in place (its folder refused, something else there), a
    // later start tries again.
    if (entry.command())
        CommonUtils::writeSetting(entryMadeKey, true);
}

bool isEnabled(Platform::IAutostartEntry &entry, const QString &applicationName)
{
    using Approval = Platform::IAutostartEntry::Approval;
    const Approval approval = entry.approval();
    if (approval == Approval::Missing) {
        qCWarning(lcAutostart) << "Registry doesn't have data of autostart app; appName:" << applicationName;
        return false;
    }
    return approval == Approval::Enabled;
}

bool setEnabled(Platform::IAutostartEntry &entry, const QString &program, bool enabled)
{
    // An entry without a command line starts nothing: one removed by the
    // user is written anew; turned on, it starts a program.
    const std::optional<QString> command = entry.command();
    if (!command) {
        if (!entry.setCommand(entry.commandFor(program, minimizeOption)))
            return false;
    } else if (enabled && !followProgram(entry, *command, program)) {
        return false;
    }
    return entry.setApproval(enabled);
}

} // namespace Autostart
