#pragma once

// What the module adapters' tests share: the device with its modules, a
// gradient picture and the result of a device request, waited for.

#include "EmulatedDeviceStack.h"

#include <QColor>
#include <QException>
#include <QFuture>
#include <QImage>

#include <optional>

namespace ModuleTestSupport {

inline QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 128));
    return image;
}

// Nothing when the request failed, was canceled or did not end in time.
template <typename T>
std::optional<T> resultOf(QFuture<T> future)
{
    if (!EmulatedDeviceStack::settle(future) || future.isCanceled())
        return std::nullopt;
    try {
        return future.result();
    } catch (const QException &) {
        return std::nullopt;
    }
}

// The Kestrel twin, which has both modules attached, and one module's adapter.
template <typename Feature, DeviceManifest::FeatureId Id>
struct ModuleStack
{
    ModuleStack()
        : stack("kestrel")
    {
    }
    bool open()
    {
        if (!stack.open())
            return false;
        adapter = stack.feature<Feature>(Id);
        return adapter != nullptr;
    }
    EmulatedDeviceStack stack;
    std::shared_ptr<Feature> adapter;
};

} // namespace ModuleTestSupport
