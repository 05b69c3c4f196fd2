#include "qml/Core/common/CoreTestSetup.h"

#include <QtQuickTest>

namespace {

// Three screens side by side (screens.json): a large primary one, one a
// thousand pixels high, one smaller than the main window's least size.
class WindowTestSetup : public TestBench::CoreTestSetup
{
public:
    WindowTestSetup()
    {
        // Before the application object, which reads it.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUICK_TEST_SOURCE_DIR "/screens.json");
    }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(tst_core_window, WindowTestSetup)
