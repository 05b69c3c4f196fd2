// The least a Qt program costs while nothing happens: an application object
// and its event loop, nothing else. A GUI application, as Tavrin is, on the
// same platform plugin. bench_idle measures it beside Tavrin.

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTimer::singleShot(0, &app, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return QCoreApplication::exec();
}
