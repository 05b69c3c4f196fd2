#include "qml/KeyLayout/LayoutBench.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_keylayout_qml, TestBench::LayoutBench)
