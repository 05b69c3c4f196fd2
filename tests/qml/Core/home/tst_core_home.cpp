#include "qml/Core/home/HomeTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_core_home, TestBench::HomeTestSetup)
