#include "qml/ProductSettings/ProductSettingsTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_productsettings_qml, TestBench::ProductSettingsTestSetup)
