#include "qml/DeviceLayout/PicturesTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_assignments_qml, TestBench::PicturesTestSetup)
