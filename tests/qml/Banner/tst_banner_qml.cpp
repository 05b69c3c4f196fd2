#include "qml/Banner/BannerTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_banner_qml, TestBench::BannerTestSetup)
