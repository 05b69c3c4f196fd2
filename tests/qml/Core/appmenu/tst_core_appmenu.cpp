#include "qml/Core/appmenu/AppMenuTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_core_appmenu, TestBench::AppMenuTestSetup)
