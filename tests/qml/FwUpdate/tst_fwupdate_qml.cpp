#include "qml/FwUpdate/FwUpdateTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_fwupdate_qml, TestBench::FwUpdateTestSetup)
