#include "qml/Illumination/PanelTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_illuminationpanel_qml, TestBench::PanelTestSetup)
