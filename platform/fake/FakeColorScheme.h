#pragma once

#include "platform/IColorSchemeSource.h"

namespace Platform {

// Answers only when the test says so.
class FakeColorScheme : public IColorSchemeSource
{
    Q_OBJECT

public:
    using IColorSchemeSource::IColorSchemeSource;

    void start() override { ++starts; }
    void report(bool isDark) { emit darkModeRead(isDark); }

    int starts = 0;
};

} // namespace Platform
