#include "qml/common/QmlTestSetup.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QtQuickTest>

// A model-like property typed with the models' alias, as QML receives it.
class QmlEnumsSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(Ui::DeviceTypeEnum keyboardType READ keyboardType CONSTANT)
    Q_PROPERTY(Ui::AppScreenOverlayEnum overlay READ overlay CONSTANT)

public:
    Ui::DeviceTypeEnum keyboardType() const { return Ui::DeviceType::Keyboard; }
    Ui::AppScreenOverlayEnum overlay() const { return Ui::AppScreenOverlay::AppSettings; }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qmlenums_qml, QmlEnumsSetup)
#include "tst_qmlenums_qml.moc"
