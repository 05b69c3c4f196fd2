#include "qml/Numpad/NumpadTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_numpad_qml, TestBench::NumpadTestSetup)
