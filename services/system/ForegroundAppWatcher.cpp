#include "services/system/ForegroundAppWatcher.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QFileInfo>

NV_STATIC_LOGGING_CATEGORY(lcForeground, "foreground_app_watcher")

ForegroundAppWatcher *ForegroundAppWatcher::instance() { return SystemForegroundAppWatcher::instance(); }

struct SystemForegroundAppWatcher::Impl
{
    std::shared_ptr<Platform::IForegroundWindowSource> windows;
    std::shared_ptr<Platform::IProcessInfo> processes;
    bool hook = false;
    quint32 lastProcessId = 0;
    QString lastPath;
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
    if (path == impl().lastPath)
        return;
    impl().lastPath = path;
    emit appChanged(path);
}

QString SystemForegroundAppWatcher::processPath(quint32 processId)
{
    const Platform::ProcessPath result = impl().processes->executablePath(processId);
    switch (result.error) {
    case Platform::ProcessPath::Error::OpenFailed:
        qCWarning(lcForeground) << "Failed to open process. Error code: " << result.errorCode;
        return {};
    case Platform::ProcessPath::Error::QueryFailed:
        qCWarning(lcForeground) << "Failed to query process path. Error code: " << result.errorCode;
        return {};
    case Platform::ProcessPath::Error::None:
        break;
    }
    return QFileInfo(result.path).absoluteFilePath();
}
