#include "qml/common/QmlTestSetup.h"
#include "ui/illumination/IlluminationModel.h"

#include <QtQuickTest>

// A root model as the core model hands it to QML.
class IlluminationSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(Ui::Illumination::IlluminationModel *illuminationModel READ illuminationModel CONSTANT)

public:
    Ui::Illumination::IlluminationModel *illuminationModel() { return &m_model; }

private:
    Ui::Illumination::IlluminationModel m_model;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_illumination_qml, IlluminationSetup)
#include "tst_illumination_qml.moc"
