#include "qml/Core/devicesmenu/DevicesMenuTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_core_devicesmenu, TestBench::DevicesMenuTestSetup)
