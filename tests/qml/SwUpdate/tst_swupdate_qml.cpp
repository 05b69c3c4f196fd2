#include "qml/AppSettings/SettingsTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_swupdate_qml, TestBench::SettingsTestSetup)
