#pragma once

#include <QImage>
#include <QPainter>

namespace NumpadTest {

// Quadrants: red top left, green top right, blue bottom left, yellow bottom
// right, so a crop, a scale or a turn shows in the corners.
inline QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

} // namespace NumpadTest
