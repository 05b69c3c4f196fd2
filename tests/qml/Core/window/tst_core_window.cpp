#include "qml/Core/common/CoreTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_core_window, TestBench::CoreTestSetup)
