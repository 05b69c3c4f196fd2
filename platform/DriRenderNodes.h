#pragma once

#include "platform/IRenderNodes.h"

#include <QString>

namespace Platform {

// The "renderD<n>" entries of the kernel's DRM folder.
class DriRenderNodes : public IRenderNodes
{
public:
    explicit DriRenderNodes(const QString &folder = QStringLiteral("/dev/dri"));

    QString folder() const { return m_folder; }
    QStringList list() const override;

private:
    QString m_folder;
};

} // namespace Platform
