// A plain window of an executable of its own, for the steps that bring an
// application to the front: titled by its first argument, filled with one
// colour, until it is closed or ended.

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class FilledWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x20, 0x80, 0x40)); }
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    FilledWindow window;
    window.setTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Test window"));
    window.resize(400, 300);
    window.show();
    return QGuiApplication::exec();
}
