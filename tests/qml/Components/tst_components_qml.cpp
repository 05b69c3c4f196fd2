#include "qml/Components/ComponentsTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_components_qml, TestBench::ComponentsTestSetup)
