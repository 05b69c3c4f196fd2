#include "qml/Dpi/DpiTestSetup.h"

#include <QtQuickTest>

// The model exists before the first test reads "bench.model".
class DpiSetup : public TestBench::DpiTestSetup
{
public:
    DpiSetup() { bindMouse(); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_dpi_qml, DpiSetup)
