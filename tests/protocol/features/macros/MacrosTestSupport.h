#pragma once

// Shared by the bindings and macros feature tests: the common feature bench
// answering both features by rule, and a capture of their log lines.

#include "protocol/common/FeatureBench.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/MacrosFeature.h"

namespace MacrosTest {

using namespace TandemTest;

// The facade as the program configures it, over the scripted device.
class MacrosBench : public FeatureBench
{
public:
    MacrosBench()
        : FeatureBench({TD_FeatureId_Bindings, TD_FeatureId_Macros}, Tandem::FacadeConfig().defaultRequestTimeoutMs,
                       Tandem::defaultRequestTimeouts())
    {
        QVERIFY(opened);
    }

    Tandem::BindingsFeature *bindings() const { return facade->bindingsFeature(); }
    Tandem::MacrosFeature *macros() const { return facade->macrosFeature(); }
};

// The bindings and macros categories, with their debug lines on.
class MacrosLog : public LogCapture
{
public:
    MacrosLog()
        : LogCapture({QStringLiteral("tandem.bindings"), QStringLiteral("tandem.macros")}, true)
    {
    }
};

} // namespace MacrosTest
