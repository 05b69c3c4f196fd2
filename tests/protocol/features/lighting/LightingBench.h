#pragma once

// What the lighting, ARGB, controls and sensors feature tests share, on top
// of the device-basics bench (emulated and scripted stacks, recorders, log
// capture): an emulated keyboard that also has ARGB channels, controls and
// sensors, a record of the requests a stack sends, and the device's own log.

#include "protocol/features/basics/FeatureBench.h"

#include <QCoreApplication>
#include <QMutex>

namespace LightingBench {

using namespace BasicsBench;

// Slider of UInt16 values 0 and 100, a control that is not available, and a
// Float32 generic control.
inline const EmulatedControlDescription benchControls[] = {
    {3, TD_NumericType_UInt16, {0, 0}, TD_NumericType_UInt16, {100, 0}, 1},
    {0, TD_NumericType_UInt8, {}, TD_NumericType_UInt8, {}, 0},
    {0, TD_NumericType_Float32, {}, TD_NumericType_Float32, {0, 0, 0x80, 0x3F}, 1},
};

// A temperature in Int16 (initially 21), an RPM sensor that is not
// available, and a voltage in Float32.
inline const EmulatedSensorDescription benchSensors[] = {
    {2, 0xFF, TD_NumericType_Int16, {21, 0}, 1},
    {1, 0, TD_NumericType_UInt16, {}, 0},
    {7, 0, TD_NumericType_Float32, {}, 1},
};

// The preset keyboard with three ARGB channels (0 and 2 available), the
// controls and the sensors above.
inline const EmulatedDeviceDescription &richKeyboard()
{
    static const EmulatedDeviceDescription description = [] {
        EmulatedDeviceDescription d = Tandem::EmulatedDevices::keyboard();
        d.argbChannelCount = 3;
        d.argbChannelMask = 0b101;
        d.controlCount = 3;
        d.controls = benchControls;
        d.sensorCount = 3;
        d.sensors = benchSensors;
        return d;
    }();
    return description;
}

// The parameters of every request one facade sends, by command.
class RequestLog
{
public:
    explicit RequestLog(Tandem::TandemFacade *facade)
    {
        QObject::connect(facade, &Tandem::TandemFacade::requestSended, facade,
                         [this](TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params) {
                             QMutexLocker locker(&m_mutex);
                             m_sent.append({featureId, commandId, params});
                         },
                         Qt::DirectConnection);
    }

    // Test thread: delivers what the adapter has already reported.
    QList<QByteArray> params(TD_FeatureId featureId, TD_CommandId commandId) const
    {
        QCoreApplication::processEvents();
        QMutexLocker locker(&m_mutex);
        QList<QByteArray> result;
        for (const Sent &sent : m_sent) {
            if (sent.featureId == featureId && sent.commandId == commandId)
                result.append(sent.params);
        }
        return result;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_sent.clear();
    }

private:
    struct Sent
    {
        TD_FeatureId featureId;
        TD_CommandId commandId;
        QByteArray params;
    };
    mutable QMutex m_mutex;
    QList<Sent> m_sent;
};

// The emulated device's log lines (without their level prefix) and the
// warnings of the feature categories.
inline QStringList deviceLines(const LogCapture &capture)
{
    QStringList lines;
    const QString prefix = QStringLiteral("tandem.emulation_transport: ");
    for (const QString &line : capture.lines()) {
        if (line.startsWith(prefix))
            lines.append(line.mid(prefix.size()));
    }
    return lines;
}

} // namespace LightingBench
