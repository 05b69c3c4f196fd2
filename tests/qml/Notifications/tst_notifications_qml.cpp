#include "qml/Notifications/NotificationsTestSetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tst_notifications_qml, TestBench::NotificationsTestSetup)
