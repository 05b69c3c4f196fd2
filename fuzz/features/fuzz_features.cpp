// The host features' readers of device replies and notifications, fed what a
// device might send. The first byte picks the reader, the rest are the
// parameters. A reader may only fail with the protocol's exceptions; what it
// reads prints, and where the feature also writes the value, writing it,
// reading that back and writing again gives the same bytes.

#include "protocol/features/ArgbProtocolTypes.h"
#include "protocol/features/AvailabilityMask.h"
#include "protocol/features/ControlsProtocolTypes.h"
#include "protocol/features/FeatureParsers.h"
#include "protocol/features/LightingProtocolTypes.h"
#include "protocol/features/MediaTransfer.h"
#include "protocol/features/SensorsProtocolTypes.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Payload.h"

#include "fuzz/common/FuzzInput.h"

#include <QByteArray>
#include <QDebug>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace Tandem;
using Fuzz::check;

Q_LOGGING_CATEGORY(lcFuzz, "fuzz.features", QtCriticalMsg)

template <typename T>
void print(const T &value)
{
    QString text;
    QDebug(&text) << value;
}

template <typename T, typename Read>
void readOnly(const QByteArray &params, Read read)
{
    PayloadReader reader(params);
    print(read(reader));
}

template <typename T, typename Read, typename Write>
void roundTrip(const QByteArray &params, Read read, Write write)
{
    PayloadReader reader(params);
    const T value = read(reader);
    print(value);
    PayloadWriter first;
    try {
        write(first, value);
    } catch (const ValueTooLong &) {
        return;
    }
    PayloadReader again(first.data());
    const T reread = read(again);
    PayloadWriter second;
    write(second, reread);
    check(second.data() == first.data());
}

// A chunked image or media read as the module features run it, the device
// answering every chunk request with the next bytes of the parameters.
// However the header lies, the read ends with the input or with the data
// the header announced, and keeps no more.
template <typename Image>
void chunkedRead(const QByteArray &params, quint32 chunkSize)
{
    Image image;
    quint32 offset = 0;
    qsizetype taken = 0;
    do {
        const quint32 size = MediaTransfer::readChunkSize(image.header, offset, chunkSize);
        check(size > 0 && size <= std::max(chunkSize, MediaTransfer::HeaderSize));
        const QByteArray chunk = params.mid(taken, qsizetype(size));
        taken += chunk.size();
        MediaTransfer::storeReadChunk(image, offset, size, chunk);
        offset += size;
    } while (offset < image.header.totalSize);
    check(offset == image.header.totalSize);
    check(quint64(image.data.size()) + MediaTransfer::HeaderSize == image.header.totalSize);
}

auto writeWith = [](PayloadWriter &writer, const auto &value) { writer << value; };

using Parser = std::function<void(const QByteArray &)>;

const std::vector<Parser> &parsers()
{
    static const std::vector<Parser> all = {
        [](const QByteArray &p) { readOnly<BatteryStatus>(p, FeatureParsers::batteryStatus); },
        [](const QByteArray &p) { readOnly<DeviceInfo>(p, FeatureParsers::deviceInfo); },
        [](const QByteArray &p) { readOnly<NodeInfo>(p, FeatureParsers::hubNodeInfo); },
        [](const QByteArray &p) { readOnly<HubInfo>(p, FeatureParsers::hubInfo); },
        [](const QByteArray &p) { readOnly<MouseConfig>(p, FeatureParsers::mouseConfig); },
        [](const QByteArray &p) { readOnly<MouseDPIConfig>(p, FeatureParsers::mouseDpiLevels); },
        [](const QByteArray &p) { readOnly<PairingState>(p, FeatureParsers::pairingState); },
        [](const QByteArray &p) {
            readOnly<BindingsPart>(p, [](PayloadReader &r) { return FeatureParsers::bindingsPage(r, 3); });
        },
        [](const QByteArray &p) {
            readOnly<MacroIdsPart>(p, [](PayloadReader &r) { return FeatureParsers::macroIdsPage(r, 3); });
        },
        [](const QByteArray &p) {
            readOnly<KeyValueEntriesPart>(p,
                                          [](PayloadReader &r) { return FeatureParsers::keyValueEntriesPage(r, 3); });
        },
        [](const QByteArray &p) { print(FeatureParsers::macroEventsPage(p, 3)); },
        [](const QByteArray &p) { readOnly<NumpadStateInfo>(p, FeatureParsers::numpadState); },
        [](const QByteArray &p) { readOnly<MediaDockStateInfo>(p, FeatureParsers::mediaDockState); },
        [](const QByteArray &p) { readOnly<MediaDockConfig>(p, FeatureParsers::mediaDockConfig); },
        [](const QByteArray &p) { readOnly<MediaDockPlaybackInfo>(p, FeatureParsers::mediaDockPlayback); },
        [](const QByteArray &p) { readOnly<DisplayUnitInfo>(p, FeatureParsers::displayUnitInfo); },
        [](const QByteArray &p) { readOnly<DisplayUnitConfig>(p, FeatureParsers::displayUnitConfig); },
        [](const QByteArray &p) { chunkedRead<NumpadImage>(p, MediaTransfer::ImageChunkSize); },
        [](const QByteArray &p) { chunkedRead<MediaDockImage>(p, MediaTransfer::ImageChunkSize); },
        [](const QByteArray &p) { chunkedRead<DisplayUnitMediaData>(p, p.isEmpty() ? 1 : quint8(p.back()) + 1); },
        [](const QByteArray &p) { readOnly<ArgbDevice::Info>(p, ArgbDevice::readInfo); },
        [](const QByteArray &p) { readOnly<ArgbDevice::Color>(p, ArgbDevice::readColor); },
        [](const QByteArray &p) {
            roundTrip<ArgbDevice::ChannelConfig>(p, ArgbDevice::readChannelConfig, writeWith);
        },
        [](const QByteArray &p) {
            roundTrip<ArgbDevice::ChannelEffect>(p, ArgbDevice::readChannelEffect, writeWith);
        },
        [](const QByteArray &p) { readOnly<ControlsInfo>(p, readControlsInfo); },
        [](const QByteArray &p) { readOnly<ControlInfo>(p, readControlInfo); },
        // A curve is read with its point count first and written with its
        // interpolation first, as the protocol has it: no round trip.
        [](const QByteArray &p) { readOnly<ControlCurve>(p, readControlCurve); },
        [](const QByteArray &p) { roundTrip<ControlPID>(p, readControlPID, writeWith); },
        [](const QByteArray &p) { roundTrip<LightingColor>(p, readLightingColor, writeWith); },
        [](const QByteArray &p) { roundTrip<LightingLayerConfig>(p, readLightingLayerConfig, writeWith); },
        [](const QByteArray &p) {
            roundTrip<QList<TD_Lightings_LayerId>>(p, readLightingLayersLayout, writeLightingLayersLayout);
        },
        [](const QByteArray &p) { roundTrip<QByteArray>(p, readLightingLayerMask, writeLightingLayerMask); },
        [](const QByteArray &p) { roundTrip<QString>(p, readLightingLayerName, writeLightingLayerName); },
        [](const QByteArray &p) { readOnly<SensorsInfo>(p, readSensorsInfo); },
        [](const QByteArray &p) { readOnly<SensorInfo>(p, readSensorInfo); },
        [](const QByteArray &p) { readOnly<SensorConfig>(p, readSensorConfig); },
        [](const QByteArray &p) {
            PayloadReader reader(p);
            const auto [count, mask] = AvailabilityMask::read(reader, lcFuzz());
            for (int index = 0; index < count; ++index)
                (void)AvailabilityMask::isSet(mask, uint8_t(index));
        },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The readers' warnings about bad parameters would drown the fuzzer's output.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("tandem.*=false"));
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    const QByteArray params(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    try {
        parsers()[data[0] % parsers().size()](params);
    } catch (const BaseException &) {
        // The protocol's own failures are how a reader refuses bad input.
    }
    return 0;
}
