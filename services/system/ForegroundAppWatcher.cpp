#include "services/system/ForegroundAppWatcher.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/ProgramFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

NV_STATIC_LOGGING_CATEGORY(lcForeground, "foreground_app_watcher")

namespace {

// Ancestors looked at, beyond which a chain is taken for a loop.
constexpr int ancestorsBound = 64;

} // namespace

// Any process on the display may name anything there: only a regular file of
// the user's or root's is opened to tell.
QString scriptRunBy(const Platform::ProcessStart &start)
{
    for (qsizetype i = 1; i < start.arguments.size(); ++i) {
        const QString &argument = start.arguments[i];
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument.isEmpty() || (QDir::isRelativePath(argument) && start.workingFolder.isEmpty()))
            return {};
        const QString file = QFileInfo(QDir(start.workingFolder).absoluteFilePath(argument)).canonicalFilePath();
        const bool script = !file.isEmpty()
                            && CommonUtils::programKindOf(file, CommonUtils::ProgramOwners::UserOrRoot)
                                   == CommonUtils::ProgramKind::Script;
        return script ? file : QString();
    }
    return {};
}

ForegroundAppWatcher *ForegroundAppWatcher::instance() { return SystemForegroundAppWatcher::instance(); }

struct SystemForegroundAppWatcher::Impl
{
    std::shared_ptr<Platform::IForegroundWindowSource> windows;
    std::shared_ptr<Platform::IProcessInfo> processes;
    bool hook = false;
    quint32 lastProcessId = 0;
    QString lastPath;
    QStringList lastLaunchers;
    // Whether a process the user may not look into was told in the log.
    bool refusalTold = false;
};

SystemForegroundAppWatcher::SystemForegroundAppWatcher(std::shared_ptr<Platform::IForegroundWindowSource> windows,
                                                       std::shared_ptr<Platform::IProcessInfo> processes,
                                                       QObject *parent)
    : ForegroundAppWatcher(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().windows = std::move(windows);
    impl().processes = std::move(processes);
    connect(impl().windows.get(), &Platform::IForegroundWindowSource::foregroundChanged, this,
            [this](Platform::IForegroundWindowSource::WindowId window) {
                if (impl().hook)
                    onForegroundWindow(window);
            });
}

SystemForegroundAppWatcher::~SystemForegroundAppWatcher() { stop(); }

SystemForegroundAppWatcher *SystemForegroundAppWatcher::instance()
{
    static SystemForegroundAppWatcher watcher(Platform::createForegroundWindowSource(), Platform::createProcessInfo());
    return &watcher;
}

bool SystemForegroundAppWatcher::start()
{
    NV_ASSERT(!impl().hook, "Already started.");
    if (!canTellFront()) {
        qCInfo(lcForeground) << "This desktop session does not tell which program is in front (no X11 display):"
                             << "profiles linked to a program do not switch";
        return false;
    }
    // The application already in front is reported before any change.
    if (const auto window = impl().windows->foregroundWindow())
        onForegroundWindow(window);
    int errorCode = 0;
    impl().hook = impl().windows->startEvents(&errorCode);
    if (!impl().hook)
        qCWarning(lcForeground) << "Failed to set event hook. Error code: " << errorCode;
    return impl().hook;
}

void SystemForegroundAppWatcher::stop()
{
    if (!impl().hook)
        return;
    impl().windows->stopEvents();
    impl().hook = false;
}

bool SystemForegroundAppWatcher::isStarted() const { return impl().hook; }

QString SystemForegroundAppWatcher::currentAppPath() const { return impl().lastPath; }

bool SystemForegroundAppWatcher::canTellFront() const { return impl().windows->canReport(); }

void SystemForegroundAppWatcher::onForegroundWindow(Platform::IForegroundWindowSource::WindowId window)
{
    // On X11 nothing need own the front: no window in front, or one of no
    // known process, is an application without a path, as one whose path
    // cannot be read.
    const quint32 processId = window == 0 ? 0 : impl().windows->processIdOf(window);
    if (processId != 0 && processId == impl().lastProcessId)
        return;
    impl().lastProcessId = processId;
    const QString path = processId == 0 ? QString() : processPath(processId);
    // Two programs the same executable runs (an interpreter's) may have been
    // started by different scripts.
    const QStringList launchers = processId == 0 ? QStringList() : launchersOf(processId);
    if (path == impl().lastPath && launchers == impl().lastLaunchers)
        return;
    impl().lastPath = path;
    impl().lastLaunchers = launchers;
    emit appChanged(path, launchers);
}

QStringList SystemForegroundAppWatcher::launchersOf(quint32 processId)
{
    QStringList launchers;
    QSet<quint32> seen;
    // The process itself may be the interpreter; the system's first process
    // starts every session.
    for (quint32 id = processId; id > 1 && seen.size() < ancestorsBound && !seen.contains(id);) {
        seen.insert(id);
        const Platform::ProcessStart start = impl().processes->startOf(id);
        const QString script = scriptRunBy(start);
        if (!script.isEmpty() && !launchers.contains(script))
            launchers.append(script);
        id = start.parentId;
    }
    return launchers;
}

QString SystemForegroundAppWatcher::processPath(quint32 processId)
{
    const Platform::ProcessPath result = impl().processes->executablePath(processId);
    switch (result.error) {
    case Platform::ProcessPath::Error::OpenFailed:
        qCWarning(lcForeground) << "Failed to open process. Error code: " << result.errorCode;
        return {};
    case Platform::ProcessPath::Error::Refused:
        // Such a window comes to the front again and again (a program of
        // root's, another user's on the same display): told once.
        if (!std::exchange(impl().refusalTold, true))
            qCInfo(lcForeground) << "The window in front belongs to another user's process, whose program cannot be"
                                    " read: such windows are taken for no application (told once).";
        return {};
    case Platform::ProcessPath::Error::QueryFailed:
        qCWarning(lcForeground) << "Failed to query process path. Error code: " << result.errorCode;
        return {};
    case Platform::ProcessPath::Error::None:
        break;
    }
    return QFileInfo(result.path).absoluteFilePath();
}
