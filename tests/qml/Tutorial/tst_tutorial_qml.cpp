#include "qml/AppSettings/SettingsTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_tutorial_qml, TestBench::SettingsTestSetup)
