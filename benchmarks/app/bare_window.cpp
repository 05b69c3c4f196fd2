// The floor of the start-up benchmark: the least a Qt Quick program costs
// here, one QML window and nothing else. It prints the same lines as the
// program's start-up probe and frame log.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>

namespace {

class Probe : public QObject
{
public:
    explicit Probe(QQuickWindow *window)
        : QObject(window)
    {
        m_timer.start();
        window->installEventFilter(this);
        // Every frame, as the program's frame lines tell them.
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                const int frame = ++m_frames;
                if (frame == 1)
                    fprintf(stderr, "Main window first frame after %lld ms\n", qint64(m_timer.elapsed()));
                fprintf(stderr, "Main window frame %d after %lld ms\n", frame, qint64(m_timer.elapsed()));
            },
            Qt::DirectConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_exposed && static_cast<QWindow *>(watched)->isExposed()) {
            m_exposed = true;
            fprintf(stderr, "Main window exposed after %lld ms\n", qint64(m_timer.elapsed()));
        }
        return false;
    }

private:
    QElapsedTimer m_timer;
    std::atomic<int> m_frames = 0;
    bool m_exposed = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject *object) {
        if (auto *window = qobject_cast<QQuickWindow *>(object))
            new Probe(window);
    });
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 800; visible: true; color: \"#F2F3F5\" }\n");
    return QGuiApplication::exec();
}
