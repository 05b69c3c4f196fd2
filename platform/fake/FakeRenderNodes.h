#pragma once

#include "platform/IRenderNodes.h"

#include <utility>

namespace Platform {

// The render nodes the test names.
class FakeRenderNodes : public IRenderNodes
{
public:
    explicit FakeRenderNodes(QStringList nodes = {}) : nodes(std::move(nodes)) {}

    QStringList list() const override { return nodes; }

    QStringList nodes;
};

} // namespace Platform
