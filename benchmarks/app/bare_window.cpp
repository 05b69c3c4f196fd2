// The floor of the start-up benchmark: the least a Qt Quick program costs
// here, one QML window and nothing else. It prints the same two lines as the
// program's start-up probe.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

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
        m_frames = connect(window, &QQuickWindow::frameSwapped, this, [this] {
            disconnect(m_frames);
            fprintf(stderr, "Main window first frame after %lld ms\n", qint64(m_timer.elapsed()));
        });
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
    QMetaObject::Connection m_frames;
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
