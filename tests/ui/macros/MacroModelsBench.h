#pragma once

// The macro models over a real profile collection: one device of a model
// with macro limits (a fake protocol), its active-profile controller, and a
// fake input capture behind the input handler.

#include "devices/abstraction/common/Fakes.h"
#include "platform/fake/FakeInputCapture.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/macros/MacrosCollection.h"
#include "profiles/properties/macros/MacrosFixtures.h"
#include "ui/macros/MacroRecordingModel.h"
#include "ui/macros/WindowsInputEventsHandler.h"

#include <QMetaEnum>

#include <chrono>

namespace MacroUiTest {

using namespace std::chrono_literals;
using DeviceKey::Id;

// Time moves only when the test says so; the limit runs out on demand.
class TestClock : public Ui::Macros::RecordingClock
{
public:
    std::chrono::steady_clock::time_point now() const override { return m_now; }
    void startLimit(std::chrono::milliseconds limit) override
    {
        ++limitStarts;
        lastLimit = limit;
        m_active = true;
    }
    void stopLimit() override { m_active = false; }
    bool isLimitActive() const override { return m_active; }

    void advance(std::chrono::milliseconds by) { m_now += by; }
    void runOut()
    {
        m_active = false;
        emit limitReached();
    }

    int limitStarts = 0;
    std::chrono::milliseconds lastLimit{0};

private:
    std::chrono::steady_clock::time_point m_now{std::chrono::seconds(1000)};
    bool m_active = false;
};

struct Bench
{
    // "Kestrel": 16 macros of 128 events; "Tiny": 2 of 4.
    explicit Bench(const QString &model = QStringLiteral("Kestrel"))
    {
        MacrosTest::registerModels();
        const auto limits = model == QStringLiteral("Tiny") ? std::pair{2, 4} : std::pair{16, 128};
        protocol = std::make_shared<Fakes::FakeProtocol>(MacrosTest::manifest(model, limits));
        protocol->setSerialNumber(QStringLiteral("SN-") + model);
        device = DeviceController::create(protocol);
        apc = std::make_shared<Profiles::ActiveProfileController>(device, collection.manager);
    }

    std::shared_ptr<Profiles::MacrosSubproperty> sub() const { return collection.sub(collection.first(), device); }

    MacrosTest::Collection collection;
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    DeviceControllerPtr device;
    std::shared_ptr<Profiles::ActiveProfileController> apc;
    std::shared_ptr<Platform::FakeInputCapture> capture = std::make_shared<Platform::FakeInputCapture>();
    std::shared_ptr<NativeInputHandler::WindowsInputEventsHandler> input =
        std::make_shared<NativeInputHandler::WindowsInputEventsHandler>(capture);
};

// "A+ 80" for a key press with its delay, "LMB- 0" for a button release.
inline QString text(const DeviceProtocol::Macros::Event &event)
{
    QString key = QString::fromLatin1(QMetaEnum::fromType<Id>().valueToKey(int(*event.key())));
    key.remove(QStringLiteral("Key_"));
    key.replace(QStringLiteral("MouseLeftButton"), QStringLiteral("LMB"));
    key.replace(QStringLiteral("MouseRightButton"), QStringLiteral("RMB"));
    return key + (event.isPress() ? QStringLiteral("+ ") : QStringLiteral("- ")) + QString::number(event.delay);
}

inline QStringList texts(const QList<DeviceProtocol::Macros::Event> &events)
{
    QStringList result;
    for (const auto &event : events)
        result << text(event);
    return result;
}

} // namespace MacroUiTest
