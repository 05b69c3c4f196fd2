#include "qml/MediaDock/MediaDockTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_mediadock_qml, TestBench::MediaDockTestSetup)
