#include "app/SceneGraphChoice.h"

#include "app/CompositionRoot.h"
#include "platform/IRenderNodes.h"

#include <QQuickWindow>

namespace App {

QString SceneGraphChoice::describe() const
{
    switch (kind) {
    case Software:
        return QStringLiteral("Scene graph: software, no GPU render node found");
    case QtDefault:
        return QStringLiteral("Scene graph: Qt Quick's default, on the GPU render node %1").arg(reason);
    case Environment:
        return QStringLiteral("Scene graph: as %1 sets it").arg(reason);
    }
    return {};
}

SceneGraphChoice chooseSceneGraph(const Platform::IRenderNodes &renderNodes, const QProcessEnvironment &environment)
{
    // Qt Quick reads these itself; an empty one counts as unset there too.
    for (const QString &name : {QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("QSG_RHI_BACKEND")}) {
        const QString value = environment.value(name);
        if (!value.isEmpty())
            return {SceneGraphChoice::Environment, name + QLatin1Char('=') + value};
    }
    const QStringList nodes = renderNodes.list();
    if (nodes.isEmpty())
        return {SceneGraphChoice::Software, QString()};
    return {SceneGraphChoice::QtDefault, nodes.constFirst()};
}

void applySceneGraphChoice(const SceneGraphChoice &choice)
{
    if (choice.kind == SceneGraphChoice::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qCInfo(lcAppMain).noquote() << choice.describe();
}

} // namespace App
