#include "platform/IDisplayConnection.h"
#include "platform/X11DisplayEnd.h"

#include "foundation/Logging.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <QThread>
#include <QTimer>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <elf.h>
#include <glib.h>
#include <link.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>
// X's event code, not Qt's event type.
#undef Expose

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

NV_LOGGING_CATEGORY(lcDisplayConnection, "platform.display")

namespace Platform {

namespace {

// The watch told of a connection's end; any thread may tell it (Xlib's
// handler runs where the call that met the end was made).
QMutex watchLock;
QPointer<QObject> watch;

QMutex endLock;
DisplayEndInPlace endInPlace;
std::atomic<bool> startOver{false};

bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Returns only where the program has set no end (before it holds anything).
void endHere(int status, const char *why)
{
    DisplayEndInPlace end;
    {
        const QMutexLocker locker(&endLock);
        end = endInPlace;
    }
    if (end)
        end(status, why);
}

void endIfStarting()
{
    if (!startOver.load())
        endHere(0, "The display went during the start: Tavrin ends");
}

// After the display's end the GUI thread runs the quit; a thread of the
// window held on the dead display can hold it in turn (the render thread in
// an X call, the GUI thread waiting for that thread's frame): where it
// answers nothing for the bound, nothing more can be done through it. The
// bound is past what a blocking call of a healthy quit may take (a D-Bus
// call waits up to 25 s).
void boundTheQuit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::thread([] {
            using namespace std::chrono_literals;
            constexpr auto bound = 30s;
            for (;;) {
                QObject *application = QCoreApplication::instance();
                if (!application)
                    return;
                auto answered = std::make_shared<std::promise<void>>();
                std::future<void> answer = answered->get_future();
                QMetaObject::invokeMethod(application, [answered] { answered->set_value(); }, Qt::QueuedConnection);
                if (answer.wait_for(bound) != std::future_status::ready) {
                    endHere(0, "The window hangs on the gone display: Tavrin ends without its quit");
                    return;
                }
                // The next look, a while later.
                std::this_thread::sleep_for(250ms);
            }
        }).detach();
    });
}

void reportGone();
void quitHere();

class DisplayConnection : public IDisplayConnection
{
public:
    DisplayConnection()
    {
        const QMutexLocker locker(&watchLock);
        watch = this;
    }
    ~DisplayConnection() override
    {
        const QMutexLocker locker(&watchLock);
        watch = nullptr;
    }

    bool isGone() const override { return m_gone; }
    QString unheld() const override { return m_unheld; }

    void markGone()
    {
        endIfStarting();
        if (std::exchange(m_gone, true))
            return;
        boundTheQuit();
        qCWarning(lcDisplayConnection) << "The connection to the display server broke";
        // Its windows are no longer on any screen: nothing is drawn into
        // them any more (a driver's drawing into a dead display's buffers
        // ends the process), and nothing of them is torn down.
        const QWindowList windows = QGuiApplication::allWindows();
        for (QWindow *window : windows) {
            if (window->isExposed())
                QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(window,
                                                                                                       QRegion());
        }
        emit gone();
    }

protected:
    QString m_unheld;

private:
    bool m_gone = false;
};

void reportGone()
{
    endIfStarting();
    boundTheQuit();
    const QMutexLocker locker(&watchLock);
    if (!watch)
        return;
    QMetaObject::invokeMethod(
        watch.data(), [connection = watch.data()] { static_cast<DisplayConnection *>(connection)->markGone(); },
        Qt::QueuedConnection);
}

// Xlib: Qt's handler ends the process (through Xlib's default), and so does
// Xlib's exit handler after any handler. Both only tell here, on the thread
// whose call met the end; the display is marked dead by Xlib, whose later
// calls on it send nothing. During the start the window's creation would go
// on over the dead connection: the process ends there. After it the calls
// that go on are kept harmless, and the quit runs.
int reportIOError(Display *display)
{
    endIfStarting();
    keepXlibWritesHarmless(display);
    reportGone();
    return 0;
}

void stayAfterIOError(Display *display, void *)
{
    reportIOError(display);
}

// Qt's xcb event source, whose dispatch ends the process once the
// connection has an error: dispatched only while the connection holds, and
// taken out of the loop at its end. The source's functions are Qt's
// own with the dispatch put first.
struct XcbSource
{
    xcb_connection_t *connection = nullptr;
    const GSourceFuncs *qt = nullptr;
    GSourceFuncs held = {};
};
XcbSource xcbSource;

gboolean dispatchWhileConnected(GSource *source, GSourceFunc callback, gpointer data)
{
    if (xcb_connection_has_error(xcbSource.connection) != 0) {
        // On the GUI thread, where the watch lives: said now, before any
        // more is drawn.
        QObject *told = nullptr;
        {
            const QMutexLocker locker(&watchLock);
            told = watch.data();
        }
        if (told)
            static_cast<DisplayConnection *>(told)->markGone();
        return G_SOURCE_REMOVE;
    }
    return xcbSource.qt->dispatch(source, callback, data);
}

bool isQtXcbSource(GSource *source)
{
    if (!source->source_funcs || !source->source_funcs->dispatch)
        return false;
    if (const char *name = g_source_get_name(source); name && std::strcmp(name, "[Qt] XcbEventSource") == 0)
        return true;
    Dl_info info = {};
    return dladdr(reinterpret_cast<void *>(source->source_funcs->dispatch), &info) != 0 && info.dli_fname
           && std::strstr(info.dli_fname, "libQt6XcbQpa") != nullptr;
}

// Qt's main thread runs the default context.
bool holdXcbSource(xcb_connection_t *connection)
{
    if (!connection)
        return false;
    if (xcbSource.qt)
        return true;
    GMainContext *context = g_main_context_default();
    // Sources are numbered in their context from 1 on: the next one bounds them.
    GSource *probe = g_idle_source_new();
    const guint bound = g_source_attach(probe, context);
    g_source_destroy(probe);
    g_source_unref(probe);
    for (guint id = 1; id < bound; ++id) {
        GSource *source = g_main_context_find_source_by_id(context, id);
        if (!source || !isQtXcbSource(source))
            continue;
        xcbSource.connection = connection;
        xcbSource.qt = source->source_funcs;
        xcbSource.held = *source->source_funcs;
        xcbSource.held.dispatch = dispatchWhileConnected;
        source->source_funcs = &xcbSource.held;
        return true;
    }
    return false;
}

// On the GUI thread inside the platform plugin, which cannot be gone back
// into: the quit runs here as the event loop would run it, and the process
// ends as after the loop. Returns where the program has set no end.
void quitHere()
{
    {
        const QMutexLocker locker(&endLock);
        if (!endInPlace)
            return;
    }
    // A call of the quit's own that meets the dead display comes back here.
    static bool running = false;
    if (std::exchange(running, true))
        return;
    QObject *told = nullptr;
    {
        const QMutexLocker locker(&watchLock);
        told = watch.data();
    }
    if (!told) {
        endHere(0, "The display is gone, and nothing watched it: Tavrin ends without its quit");
        return;
    }
    // Told from inside the loop, whose end the quit then brings with its
    // status; then the quit's work, as at the end of the application's own
    // loop. A quit already under way leaves no loop to run, nor its status
    // to be had: it is a quit's, 0.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [told] { static_cast<DisplayConnection *>(told)->markGone(); });
    const int status = std::max(loop.exec(), 0);
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    endHere(status, "The display is gone: Tavrin ends without the window's teardown");
}

// The last net: a thread of the platform plugin that meets the end where no
// hold above caught it calls exit or _exit. Off the GUI thread it stays
// where it is, its connection gone, and the quit runs without it (nothing
// waits for it: the process ends once the quit is done). On the GUI thread
// the quit runs in its place.
[[noreturn]] void parkOrExit(int status, void (*end)(int))
{
    endIfStarting();
    if (QCoreApplication::instance() && !onGuiThread()) {
        reportGone();
        for (;;)
            ::pause();
    }
    if (QCoreApplication::instance())
        quitHere();
    end(status);
    std::abort();
}

[[noreturn]] void heldExit(int status)
{
    parkOrExit(status, [](int code) { std::exit(code); });
}

[[noreturn]] void held_Exit(int status)
{
    parkOrExit(status, [](int code) { ::_exit(code); });
}

struct Replacement
{
    const char *name;
    void *function;
};

struct Imports
{
    const char *library;
    std::initializer_list<Replacement> replacements;
    int patched = 0;
};

// The library's own GOT entries of the named functions point to their
// replacements; its other imports and every other library stay as they are.
int replaceImportsOf(dl_phdr_info *info, size_t, void *data)
{
    auto *imports = static_cast<Imports *>(data);
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, imports->library))
        return 0;
    const ElfW(Dyn) *dynamic = nullptr;
    // What the loader made read-only once it was done.
    ElfW(Addr) relroStart = 0;
    ElfW(Addr) relroEnd = 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = info->dlpi_phdr[i];
        if (header.p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + header.p_vaddr);
        if (header.p_type == PT_GNU_RELRO) {
            relroStart = info->dlpi_addr + header.p_vaddr;
            relroEnd = relroStart + header.p_memsz;
        }
    }
    if (!dynamic)
        return 0;
    // The loader has made these addresses absolute here; where it left
    // them relative they are below the library's base.
    const auto address = [info](ElfW(Addr) value) {
        return value < info->dlpi_addr ? value + info->dlpi_addr : value;
    };
    const ElfW(Sym) *symbols = nullptr;
    const char *names = nullptr;
    const ElfW(Rela) *tables[2] = {};
    size_t sizes[2] = {};
    for (const ElfW(Dyn) *entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_SYMTAB:
            symbols = reinterpret_cast<const ElfW(Sym) *>(address(entry->d_un.d_ptr));
            break;
        case DT_STRTAB:
            names = reinterpret_cast<const char *>(address(entry->d_un.d_ptr));
            break;
        case DT_JMPREL:
            tables[0] = reinterpret_cast<const ElfW(Rela) *>(address(entry->d_un.d_ptr));
            break;
        case DT_PLTRELSZ:
            sizes[0] = entry->d_un.d_val;
            break;
        case DT_RELA:
            tables[1] = reinterpret_cast<const ElfW(Rela) *>(address(entry->d_un.d_ptr));
            break;
        case DT_RELASZ:
            sizes[1] = entry->d_un.d_val;
            break;
        default:
            break;
        }
    }
    if (!symbols || !names)
        return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    for (int table = 0; table < 2; ++table) {
        for (size_t i = 0; tables[table] && i < sizes[table] / sizeof(ElfW(Rela)); ++i) {
            const ElfW(Rela) &relocation = tables[table][i];
            const auto type = ELF64_R_TYPE(relocation.r_info);
            if (type != R_X86_64_JUMP_SLOT && type != R_X86_64_GLOB_DAT)
                continue;
            const char *name = names + symbols[ELF64_R_SYM(relocation.r_info)].st_name;
            const auto *replacement =
                std::find_if(imports->replacements.begin(), imports->replacements.end(),
                             [name](const Replacement &candidate) { return std::strcmp(name, candidate.name) == 0; });
            if (replacement == imports->replacements.end())
                continue;
            const ElfW(Addr) at = info->dlpi_addr + relocation.r_offset;
            auto **slot = reinterpret_cast<void **>(at);
            const bool readOnly = at >= relroStart && at < relroEnd;
            auto *start = reinterpret_cast<void *>(at & ~ElfW(Addr)(page - 1));
            // Opened for the one write, and closed again.
            if (readOnly && ::mprotect(start, size_t(page), PROT_READ | PROT_WRITE) != 0)
                continue;
            __atomic_store_n(slot, replacement->function, __ATOMIC_RELEASE);
            if (readOnly)
                ::mprotect(start, size_t(page), PROT_READ);
            ++imports->patched;
        }
    }
    return 0;
}

int replaceImports(const char *library, std::initializer_list<Replacement> replacements)
{
    Imports imports{library, replacements, 0};
    dl_iterate_phdr(replaceImportsOf, &imports);
    return imports.patched;
}

int holdExits(const char *library)
{
    return replaceImports(library, {{"exit", reinterpret_cast<void *>(heldExit)},
                                    {"_exit", reinterpret_cast<void *>(held_Exit)}});
}

// Mesa's GLX, loaded once a window draws with OpenGL.
bool keepGeometriesForGl()
{
    return replaceImports("libGLX_mesa.so", {{"XGetGeometry", reinterpret_cast<void *>(keptGeometry)}}) > 0;
}

class X11DisplayConnection : public DisplayConnection
{
public:
    X11DisplayConnection()
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        auto *connection =
            native ? static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection")) : nullptr;
        auto *display = native ? static_cast<Display *>(native->nativeResourceForIntegration("display")) : nullptr;
        XSetIOErrorHandler(reportIOError);
        if (display)
            keepProcessAtDisplayEnd(display);
        holdExits("libQt6XcbQpa.so");
        if (!holdXcbSource(connection))
            m_unheld = QStringLiteral("Qt's event loop here is not glib's: the end of the X server ends Tavrin with "
                                      "what it was writing");
        m_connection = connection;
        m_geometriesKept = keepGeometriesForGl();
        if (!m_geometriesKept)
            qApp->installEventFilter(this);
    }

    // Also before any event told it.
    bool isGone() const override
    {
        return DisplayConnection::isGone() || (m_connection && xcb_connection_has_error(m_connection) != 0);
    }

protected:
    // A window's first exposure loads the GL driver where it draws with
    // OpenGL: looked for once that is handled.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_geometriesKept) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_geometriesKept || !keepGeometriesForGl())
                        return;
                    m_geometriesKept = true;
                    qApp->removeEventFilter(this);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    bool m_geometriesKept = false;
};

class WaylandDisplayConnection : public DisplayConnection
{
public:
    WaylandDisplayConnection()
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        m_display = native ? native->nativeResourceForIntegration("wl_display") : nullptr;
        // Loaded with Qt's plugin, which keeps its libraries' names to itself.
        if (void *client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
            m_error = reinterpret_cast<int (*)(void *)>(dlsym(client, "wl_display_get_error"));
            m_fd = reinterpret_cast<int (*)(void *)>(dlsym(client, "wl_display_get_fd"));
            dlclose(client);
        }
        if (!m_display || !m_error || !m_fd) {
            m_unheld = QStringLiteral("the Wayland display was not found: the compositor's end ends Tavrin with "
                                      "what it was writing");
            return;
        }
        qApp->installEventFilter(this);
        if (holdExits("libQt6WaylandClient.so") == 0)
            m_unheld = QStringLiteral("the Wayland client's exit was not found: a compositor's end met on its event "
                                      "thread ends Tavrin with what it was writing");
    }

    bool isGone() const override { return DisplayConnection::isGone() || (m_display && m_error && m_fd && broken()); }

protected:
    // Qt's display reads and flushes in calls queued to itself, which end the
    // process once the connection has an error: those are dropped. A call
    // that would be the first to read the compositor's hang-up is dropped
    // too: its socket tells it before any read.
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::MetaCall || !receiver->inherits("QtWaylandClient::QWaylandDisplay"))
            return false;
        takeFlushes(receiver);
        if (!broken())
            return false;
        markGone();
        return true;
    }

private:
    // Qt's display also flushes and reads whenever the event loop is about
    // to sleep or has woken, straight from the dispatcher's signals: those
    // go through here, where the connection is looked at first.
    void takeFlushes(QObject *qtDisplay)
    {
        if (m_qtDisplay)
            return;
        m_qtDisplay = qtDisplay;
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(qtDisplay->thread());
        if (!dispatcher)
            return;
        const auto flushUnlessBroken = [this] {
            if (broken()) {
                markGone();
                return;
            }
            if (m_qtDisplay)
                QMetaObject::invokeMethod(m_qtDisplay, "flushRequests", Qt::DirectConnection);
        };
        if (QObject::disconnect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qtDisplay, nullptr))
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, flushUnlessBroken);
        if (QObject::disconnect(dispatcher, &QAbstractEventDispatcher::awake, qtDisplay, nullptr))
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, flushUnlessBroken);
    }

    bool broken() const { return m_error(m_display) != 0 || hungUp(); }

    bool hungUp() const
    {
        pollfd socket = {m_fd(m_display), POLLRDHUP, 0};
        return ::poll(&socket, 1, 0) > 0 && (socket.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }

    void *m_display = nullptr;
    int (*m_error)(void *) = nullptr;
    int (*m_fd)(void *) = nullptr;
    QPointer<QObject> m_qtDisplay;
};

class NoDisplayConnection : public DisplayConnection
{
};

} // namespace

void keepProcessAtDisplayEnd(_XDisplay *display)
{
    XSetIOErrorExitHandler(display, stayAfterIOError, nullptr);
}

QString prepareDisplayConnection()
{
    // Qt's other event loop reads the X connection in each pass and ends
    // the process at its end, with nothing to hold it.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB"))
        return {};
    qunsetenv("QT_NO_GLIB");
    return QStringLiteral("QT_NO_GLIB is set aside: Qt's glib event loop is what lets the display's end be a quit");
}

void setDisplayEndInPlace(DisplayEndInPlace end)
{
    const QMutexLocker locker(&endLock);
    endInPlace = std::move(end);
}

void setDisplayStartOver()
{
    startOver.store(true);
}

std::unique_ptr<IDisplayConnection> createDisplayConnection()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb")
        return std::make_unique<X11DisplayConnection>();
    if (platform.startsWith(u"wayland"))
        return std::make_unique<WaylandDisplayConnection>();
    return std::make_unique<NoDisplayConnection>();
}

} // namespace Platform
