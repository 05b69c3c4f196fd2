#pragma once

// The fakes of the system that a composition root of a test is built on,
// kept by the test for as long as the root lives.

#include "app/CompositionRoot.h"
#include "hid/DeviceDetector.h"
#include "hid/FakeHidApi.h"
#include "platform/fake/FakeColorScheme.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "platform/fake/FakeMediaPlatform.h"
#include "platform/fake/FakeSessionEventSource.h"
#include "platform/fake/FakeSingleInstance.h"
#include "platform/fake/FakeDesktopNotifications.h"
#include "platform/fake/FakeTrayPresence.h"
#include "services/system/ForegroundAppWatcher.h"

#include <chrono>
#include <memory>

namespace AppTest {

struct RootFakes
{
    // The program's environment with these emulated devices plugged in.
    App::Environment environment(const QStringList &emulated)
    {
        using namespace std::chrono_literals;
        App::Environment env;
        env.arguments = {QStringLiteral("Tavrin")};
        env.emulatedSetups = emulated;
        env.manifestsFile = QStringLiteral(TAVRIN_SHIPPED_MANIFESTS);
        env.makeDetector = [this] { return std::make_shared<NvHid::DeviceDetector>(hid, std::nullopt, 20ms); };
        env.foregroundApps = std::make_shared<SystemForegroundAppWatcher>(
            std::make_shared<Platform::FakeForegroundWindowSource>(), std::make_shared<Platform::FakeProcessInfo>());
        session = std::make_shared<Platform::FakeSessionEventSource>();
        session->makeReady();
        env.sessionEvents = session;
        env.colorScheme = std::make_shared<Platform::FakeColorScheme>();
        env.mediaPlatform = std::make_shared<Platform::FakeMediaPlatform>();
        env.singleInstance = &instance;
        env.tray = std::make_shared<Platform::FakeTrayPresence>();
        env.notices = std::make_shared<Platform::FakeDesktopNotifications>();
        return env;
    }

    FakeHidApi hid;
    Platform::FakeSingleInstance instance;
    std::shared_ptr<Platform::FakeSessionEventSource> session;
};

} // namespace AppTest
