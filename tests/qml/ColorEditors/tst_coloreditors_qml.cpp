#include "qml/ColorEditors/ColorEditorsTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_coloreditors_qml, TestBench::ColorEditorsTestSetup)
