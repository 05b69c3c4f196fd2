#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace Platform {
class IRenderNodes;
}

namespace App {

// Which scene graph Qt Quick draws the windows with. Without a GPU, OpenGL
// is drawn by the CPU at many times the cost of Qt Quick's software scene
// graph; the user's (or a test's) QT_QUICK_BACKEND or QSG_RHI_BACKEND wins.
struct SceneGraphChoice
{
    enum Kind {
        // No render node: the software scene graph.
        Software,
        // A render node: Qt Quick's own default.
        QtDefault,
        // Set in the environment, left to Qt Quick.
        Environment,
    };

    Kind kind = QtDefault;
    // What it was chosen for: the variable ("QSG_RHI_BACKEND=opengl") or
    // the render node; empty for the software scene graph.
    QString reason;

    // The line the program logs.
    QString describe() const;
};

SceneGraphChoice chooseSceneGraph(const Platform::IRenderNodes &renderNodes, const QProcessEnvironment &environment);

// Sets the choice for every window made from now on (before the first) and
// logs it.
void applySceneGraphChoice(const SceneGraphChoice &choice);

} // namespace App
