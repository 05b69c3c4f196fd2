#include "qml/DeviceLayout/PicturesTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_devicelayout_qml, TestBench::PicturesTestSetup)
