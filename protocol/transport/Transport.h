#pragma once

// Moves whole Tandem frames between the protocol engine and one device.
// Always held through std::shared_ptr.

#include <QByteArray>
#include <QObject>

#include <optional>

namespace Tandem {

class Transport : public QObject
{
    Q_OBJECT

public:
    enum Status {
        Ok = 0,
        Failed = 1,
    };
    Q_ENUM(Status)

    explicit Transport(QObject *parent = nullptr);
    ~Transport() override;

    // The largest frame writeFrame() accepts.
    virtual quint16 outgoingFrameSize() const = 0;
    // The largest frame frameReceived() carries.
    virtual quint16 incomingFrameSize() const = 0;
    // Sends one frame, synchronously on the calling thread.
    virtual Status writeFrame(const QByteArray &frame) = 0;
    // Whether writeFrame only queues the frame for another thread and
    // returns, so that any thread, a GUI thread too, may write. A HID write waits for the device's endpoint: such
    // transports keep the callers' writes on the adapter's thread.
    virtual bool writeFrameReturnsAtOnce() const { return false; }
    // Whether an emulated device answers on this transport rather than a
    // real one.
    virtual bool isEmulated() const { return false; }

signals:
    // One frame from the far end, without padding or checksum.
    void frameReceived(QByteArray framePayload);
    // The transport can no longer be used; listeners treat it as the loss of
    // the device.
    void readFailed();
};

// A transport that carries one frame per HID report.
class HidTransport : public Transport
{
    Q_OBJECT

public:
    explicit HidTransport(QObject *parent = nullptr);
    ~HidTransport() override;

    // Empty when the device uses no numbered reports.
    virtual std::optional<quint8> reportId() const = 0;
    // Bytes of one report, report id not counted.
    virtual quint16 outputReportSize() const = 0;
    virtual quint16 inputReportSize() const = 0;
    // Sends one complete output report.
    virtual Status writeReport(const QByteArray &report) = 0;

signals:
    // Every valid input report, whole, after its frame went out as frameReceived.
    void dataReceived(QByteArray data);
};

} // namespace Tandem
