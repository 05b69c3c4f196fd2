#include "qml/Notifications/NotificationsTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_toastnotifications_qml, TestBench::NotificationsTestSetup)
