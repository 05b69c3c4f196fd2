#include "qml/Style/StyleTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_style_qml, TestBench::StyleTestSetup)
