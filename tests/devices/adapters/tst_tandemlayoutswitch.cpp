// The visual-layout switch over a USB HID transport: the emulation transport
// has no raw report path, so a HID layer that records its writes stands in.

#include "AdapterStack.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemLayoutFeature.h"
#include "hid/HidDevice.h"
#include "hid/IHidApi.h"
#include "protocol/transport/UsbHidTransport.h"

#include <QTest>

#include <cerrno>
#include <mutex>
#include <thread>

#include <poll.h>

using VisualLayout = DeviceProtocol::DeviceLayout::VisualLayout;

namespace {

// Writes are recorded (or refused); reads never deliver anything.
class RecordingHid : public NvHid::IHidApi
{
public:
    class Handle : public NvHid::IHidHandle
    {
    public:
        explicit Handle(RecordingHid &owner) : m_owner(owner) {}
        int readTimeout(unsigned char *, std::size_t, int timeoutMs) override
        {
            // The fake device's read time-out: time itself, nothing to wait on.
            std::this_thread::sleep_for(std::chrono::milliseconds(qMin(timeoutMs, 10)));
            return 0;
        }
        int readUntilWoken(unsigned char *, std::size_t, int wakeDescriptor) override
        {
            pollfd wake{wakeDescriptor, POLLIN, 0};
            while (::poll(&wake, 1, -1) < 0 && errno == EINTR) {
            }
            return WokenUp;
        }
        int write(const unsigned char *data, std::size_t length) override
        {
            const std::lock_guard lock(m_owner.mutex);
            if (m_owner.failWrites)
                return -1;
            m_owner.written.append(QByteArray(reinterpret_cast<const char *>(data), qsizetype(length)));
            return int(length);
        }
        QString errorText() override { return QStringLiteral("refused"); }
        NvHid::Result<QUuid, QString> containerId() override { return QUuid(); }
        std::optional<NvHid::HidReportLengths> reportLengths() override { return std::nullopt; }

    private:
        RecordingHid &m_owner;
    };

    QList<NvHid::HidDeviceInfo> enumerate(quint16, quint16) override { return {}; }
    std::unique_ptr<NvHid::IHidHandle> openPath(const QByteArray &) override { return std::make_unique<Handle>(*this); }

    QList<QByteArray> writes()
    {
        const std::lock_guard lock(mutex);
        return written;
    }

    std::mutex mutex;
    QList<QByteArray> written;
    bool failWrites = false;
};

} // namespace

class TandemLayoutSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void switchWritesThenResets_data();
    void switchWritesThenResets();
};

void TandemLayoutSwitchTest::switchWritesThenResets_data()
{
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("written: reset follows") << false;
    QTest::newRow("refused: no reset") << true;
}

void TandemLayoutSwitchTest::switchWritesThenResets()
{
    QFETCH(bool, writeFails);
    RecordingHid hid;
    hid.failWrites = writeFails;
    NvHid::HidDeviceParameters parameters;
    parameters.outputReportSize = 64;
    parameters.inputReportSize = 64;
    auto device = NvHid::HidDevice::open({0xFF00, 1, QStringLiteral("/dev/fake")}, parameters, hid);
    QVERIFY(device);
    auto transport = std::make_shared<Tandem::UsbHidTransport>(device);
    const auto manifest = AdapterTest::AdapterStack::manifests()->manifest({0x1F6B, 0x0210});
    QVERIFY(manifest);
    auto protocol = std::make_shared<TandemHidProtocol>(transport, *manifest, QUuid::createUuid());
    auto layout = std::make_shared<TandemLayoutFeature>(protocol);
    QVERIFY(layout->supportsVisualLayoutSwitching());

    LogCapture log(QStringList {QStringLiteral("tandem.device_info"), QStringLiteral("tandem_protocol.layout")}, true);
    layout->setVisualLayout(VisualLayout::DE);
    const auto resetAsked = [&] {
        return log.lines().filter(QStringLiteral("Request FactoryReset")).size();
    };
    if (writeFails) {
        // End marker: the refused write's warning.
        QTRY_COMPARE(log.warnings().size(), 1);
        QCOMPARE(resetAsked(), 0);
        return;
    }
    QTRY_COMPARE(resetAsked(), 1);
    QTRY_VERIFY(!hid.writes().isEmpty());
    const QList<QByteArray> writes = hid.writes();
    QVERIFY(!writes.isEmpty());
    QByteArray expected(64, '\0');
    expected[0] = char(0xFF);
    expected[1] = char(0xFE);
    expected[3] = char(0x01);
    QVERIFY(writes.first().endsWith(expected)); // a report id byte may lead
    QVERIFY(writes.first().size() <= 65);
}

QTEST_MAIN(TandemLayoutSwitchTest)
#include "tst_tandemlayoutswitch.moc"
