// The program as shipped, but trusting one more certificate authority: the
// PEM file that TAVRIN_TEST_CA names, for a test's own HTTPS server. A test
// that holds a download while it looks at the window may give the requests
// a longer silence than the program's 30 s (TAVRIN_TEST_TRANSFER_TIMEOUT_MS),
// so that a slow machine's screenshots do not end the download it holds,
// and a test of a server that drips may give the documents a shorter whole
// time than the program's 30 s (TAVRIN_TEST_DOCUMENT_TIMEOUT_MS). It leaves
// the desktop's login entry to the shipped program.
// Where no input of the display's can reach the window (a compositor without
// a seat), TAVRIN_TEST_WINDOW_INPUT=1 has it read lines on its input:
// "click NAME" presses and lets go the left button at the middle of the main
// window's first shown item of that object name, as the pointer does, and
// answers "window clicked NAME" (or "window no NAME"); "state" answers
// "window visible=0|1 exposed=0|1 state=STATES size=WxH".
// TAVRIN_TEST_X_END_TO_THE_PLUGIN=1: the first look at the X connection's
// error once it has one finds none, as where the connection breaks between
// the program's look and the platform plugin's right after it: the plugin's
// own meets the end first. TAVRIN_TEST_HOLD_AT_DISPLAY_END=1: the GUI thread
// stops for good where the window is told it is off the dead display, as
// where a thread it waits for is held on that display.

#include "app/Program.h"
#include "foundation/Download.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

void answer(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QQuickWindow *mainWindow()
{
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->inherits("Ui::FramelessWindow::FramelessWindow"))
            return quick;
    }
    return nullptr;
}

// The first shown item of that name down the window's items: a view's
// delegates are its items' children only there.
QQuickItem *shownItem(QQuickItem *under, const QString &name)
{
    if (!under || !under->isVisible())
        return nullptr;
    if (under->objectName() == name)
        return under;
    const QList<QQuickItem *> children = under->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = shownItem(child, name))
            return found;
    }
    return nullptr;
}

void click(const QString &name)
{
    QQuickWindow *window = mainWindow();
    QQuickItem *item = window ? shownItem(window->contentItem(), name) : nullptr;
    if (!item) {
        answer(QStringLiteral("window no ") + name);
        return;
    }
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
                        QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(window, &release);
    answer(QStringLiteral("window clicked ") + name);
}

void tellState()
{
    QQuickWindow *window = mainWindow();
    if (!window) {
        answer(QStringLiteral("window none"));
        return;
    }
    QStringList states;
    const Qt::WindowStates now = window->windowStates();
    if (now.testFlag(Qt::WindowMinimized))
        states.append(QStringLiteral("minimized"));
    if (now.testFlag(Qt::WindowMaximized))
        states.append(QStringLiteral("maximized"));
    if (states.isEmpty())
        states.append(QStringLiteral("normal"));
    answer(QStringLiteral("window visible=%1 exposed=%2 state=%3 size=%4x%5")
               .arg(int(window->isVisible()))
               .arg(int(window->isExposed()))
               .arg(states.join(QLatin1Char('+')))
               .arg(window->width())
               .arg(window->height()));
}

void readWindowInput()
{
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    auto *partial = new QByteArray;
    QObject::connect(input, &QSocketNotifier::activated, qApp, [input, partial] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            return;
        }
        partial->append(buffer, got);
        for (qsizetype end = partial->indexOf('\n'); end >= 0; end = partial->indexOf('\n')) {
            const QString line = QString::fromUtf8(partial->left(end)).trimmed();
            partial->remove(0, end + 1);
            if (line.startsWith(QLatin1String("click ")))
                click(line.mid(6));
            else if (line == QLatin1String("state"))
                tellState();
        }
    });
}

class HoldAtDisplayEnd : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && xcb_connection_has_error(x11->connection()) != 0) {
            for (;;)
                ::pause();
        }
        return false;
    }
};

} // namespace

extern "C" int xcb_connection_has_error(xcb_connection_t *connection)
{
    static const auto library =
        reinterpret_cast<int (*)(xcb_connection_t *)>(dlsym(RTLD_NEXT, "xcb_connection_has_error"));
    static const bool toThePlugin = qEnvironmentVariableIntValue("TAVRIN_TEST_X_END_TO_THE_PLUGIN") == 1;
    static std::atomic<bool> passed {false};
    const int error = library(connection);
    if (error != 0 && toThePlugin && !passed.exchange(true))
        return 0;
    return error;
}

int main(int argc, char *argv[])
{
    return App::run(argc, argv, [] {
        if (qEnvironmentVariableIntValue("TAVRIN_TEST_WINDOW_INPUT") == 1)
            readWindowInput();
        if (qEnvironmentVariableIntValue("TAVRIN_TEST_HOLD_AT_DISPLAY_END") == 1)
            qApp->installEventFilter(new HoldAtDisplayEnd);
        bool given = false;
        const int timeout = qEnvironmentVariableIntValue("TAVRIN_TEST_TRANSFER_TIMEOUT_MS", &given);
        if (given && timeout > 0)
            CommonUtils::setTransferTimeoutForTesting(std::chrono::milliseconds(timeout));
        const int whole = qEnvironmentVariableIntValue("TAVRIN_TEST_DOCUMENT_TIMEOUT_MS", &given);
        if (given && whole > 0)
            CommonUtils::setDocumentTimeoutForTesting(std::chrono::milliseconds(whole));
        const QString path = qEnvironmentVariable("TAVRIN_TEST_CA");
        if (path.isEmpty())
            return;
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(path, QSsl::Pem);
        if (authorities.isEmpty())
            qWarning("No certificate in TAVRIN_TEST_CA");
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(authorities);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }, App::Build::Test);
}
