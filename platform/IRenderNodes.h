#pragma once

#include <QStringList>

namespace Platform {

// The machine's DRM render nodes: the devices through which a program draws
// on a GPU. A machine without one draws OpenGL on the CPU.
class IRenderNodes
{
public:
    virtual ~IRenderNodes() = default;

    // Their names ("renderD128"), sorted; empty when there is none or their
    // folder cannot be read.
    virtual QStringList list() const = 0;
};

} // namespace Platform
