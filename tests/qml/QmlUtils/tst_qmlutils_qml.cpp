#include "qml/common/QmlTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_qmlutils_qml, TestBench::QmlTestSetup)
