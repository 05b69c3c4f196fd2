#include "platform/DriRenderNodes.h"

#include <QDir>
#include <QRegularExpression>

namespace Platform {

DriRenderNodes::DriRenderNodes(const QString &folder)
    : m_folder(folder)
{
}

QStringList DriRenderNodes::list() const
{
    static const QRegularExpression name(QStringLiteral("^renderD[0-9]+$"));
    QStringList nodes;
    // Devices, or what stands for them; never a folder of that name.
    const QDir folder(m_folder);
    for (const QString &entry : folder.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name.match(entry).hasMatch())
            nodes.append(entry);
    }
    return nodes;
}

} // namespace Platform
