#include "devices/adapters/TandemNumpadModuleFeature.h"

#include "devices/adapters/TandemAdapterLog.h"
#include "devices/adapters/TandemModuleImage.h"
#include "devices/adapters/TandemTypeTable.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "foundation/AsyncProperty.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/wire/Exceptions.h"

#include <QBuffer>
#include <QImageWriter>

#include <array>
#include <unordered_map>
#include <utility>

using namespace DeviceProtocol::NumpadModule;
using DeviceManifest::FeatureId;

NV_LOGGING_CATEGORY(lcNumpad, "tandem_protocol.numpad")

namespace {

constexpr TandemTypeTable numpadPositionMap(std::array {
    std::pair {Position::None, TD_Numpad_Position_None},
    std::pair {Position::Left, TD_Numpad_Position_Left},
    std::pair {Position::Right, TD_Numpad_Position_Right},
});

constexpr TandemTypeTable numpadKeyIdMap(std::array {
    std::pair {DeviceKey::Id::Key_NumpadImage0, TD_Numpad_KeyId(109)},
    std::pair {DeviceKey::Id::Key_NumpadImage1, TD_Numpad_KeyId(110)},
    std::pair {DeviceKey::Id::Key_NumpadImage2, TD_Numpad_KeyId(111)},
    std::pair {DeviceKey::Id::Key_NumpadImage3, TD_Numpad_KeyId(112)},
    std::pair {DeviceKey::Id::Key_NumpadImage4, TD_Numpad_KeyId(113)},
    std::pair {DeviceKey::Id::Key_NumpadImage5, TD_Numpad_KeyId(114)},
    std::pair {DeviceKey::Id::Key_NumpadImage6, TD_Numpad_KeyId(115)},
    std::pair {DeviceKey::Id::Key_NumpadImage7, TD_Numpad_KeyId(116)},
});

const QSet<DeviceKey::Id> &supportedKeys()
{
    static const QSet<DeviceKey::Id> keys = [] {
        QSet<DeviceKey::Id> result;
        for (const auto &row : numpadKeyIdMap.rows())
            result.insert(row.first);
        return result;
    }();
    return keys;
}

} // namespace

namespace TandemNumpadConversion {

std::optional<Position> fromTandemPosition(quint8 position)
{
    return numpadPositionMap.toProgram(TD_Numpad_Position(position));
}

std::optional<TD_Numpad_KeyId> toTandemKey(DeviceKey::Id key)
{
    return numpadKeyIdMap.toDevice(key);
}

Tandem::NumpadImage toNumpadImage(const QImage &image)
{
    Tandem::NumpadImage result;
    QBuffer buffer(&result.data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "JPG").write(image);
    result.header.totalSize = quint32(result.data.size()) + 9;
    result.header.width = quint16(image.width());
    result.header.height = quint16(image.height());
    result.header.format = TD_Numpad_ImageFormat_Jpeg;
    return result;
}

std::optional<QImage> fromNumpadImage(const Tandem::NumpadImage &image)
{
    const auto &header = image.header;
    if (header.format == TD_Numpad_ImageFormat_None) {
        qCInfo(lcNumpad) << "No image is stored on the key.";
        return std::nullopt;
    }
    return TandemModuleImage::decode(quint8(header.format), header.width, header.height, image.data, lcNumpad());
}

} // namespace TandemNumpadConversion

using namespace TandemNumpadConversion;

struct TandemNumpadModuleFeature::Impl
{
    Position position = Position::None;
    std::unordered_map<DeviceKey::Id, std::unique_ptr<FutureUtils::AsyncProperty<QImage>>> imageProps;

    FutureUtils::AsyncProperty<QImage> &property(DeviceKey::Id key) const
    {
        NV_ASSERT(supportedKeys().contains(key), QStringLiteral("Invalid key: ") + DeviceKey::toString(key));
        const auto found = imageProps.find(key);
        NV_ASSERT(found != imageProps.end(), DeviceKey::toString(key) + QStringLiteral(" not found"));
        return *found->second;
    }

    QList<FutureUtils::AsyncPropertyBase *> properties() const
    {
        QList<FutureUtils::AsyncPropertyBase *> all;
        for (const auto &[key, property] : imageProps)
            all.append(property.get());
        return all;
    }
};

TandemNumpadModuleFeature::TandemNumpadModuleFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    const auto config = protocol->manifest().config<FeatureId::DeviceLayout>();
    NV_ASSERT(config.has_value() && config->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Numpad), "");

    connect(protocol->facade()->numpadModuleFeature(), &Tandem::NumpadModuleFeature::stateChanged, this,
            [this](const Tandem::NumpadStateInfo &info) {
                if (const auto position = fromTandemPosition(info.pos))
                    onPositionChanged(*position);
                else
                    qCWarning(lcNumpad).noquote() << debugNameOf(this->protocol()) << "Failed to parse position:"
                                                  << int(info.pos);
            });

    for (const DeviceKey::Id key : supportedKeys()) {
        const auto keyId = toTandemKey(key);
        NV_ASSERT(keyId.has_value(), "");
        const QString name = QStringLiteral("NumpadImage{%1}").arg(DeviceKey::toString(key));
        auto property = std::make_unique<FutureUtils::AsyncProperty<QImage>>(
            name,
            [this, id = *keyId](const QImage &picture) {
                return facade()->numpadModuleFeature()->setImage(id, toNumpadImage(picture));
            },
            std::chrono::milliseconds::zero());
        connect(property.get(), &FutureUtils::AsyncPropertyBase::valueChanged, this, [this, key, name] {
            qCDebug(lcNumpad).noquote() << debugNameOf(this->protocol()) << name << "image changed";
            emit imageChanged(key, image(key));
        });
        connect(property.get(), &FutureUtils::AsyncPropertyBase::stateChanged, this,
                [this, key, name](FutureUtils::AsyncPropertyBase::State state) {
                    qCDebug(lcNumpad).noquote() << debugNameOf(this->protocol()) << name << "image state changed"
                                                << state;
                    emit imageStateChanged(key, imageState(key));
                });
        impl().imageProps.emplace(key, std::move(property));
    }
}

TandemNumpadModuleFeature::~TandemNumpadModuleFeature() = default;

QFuture<std::true_type> TandemNumpadModuleFeature::finishWrites()
{
    return FutureUtils::flushAll(impl().properties());
}

QStringList TandemNumpadModuleFeature::unfinishedWrites() const
{
    return FutureUtils::namesWriting(impl().properties());
}

QFuture<std::true_type> TandemNumpadModuleFeature::init()
{
    QObject *context = untilTeardown();
    auto state = FutureUtils::then(facade()->numpadModuleFeature()->getState(), context,
                                   [this](const Tandem::NumpadStateInfo &info) {
                                       if (const auto position = fromTandemPosition(info.pos))
                                           impl().position = *position;
                                       else
                                           qCWarning(lcNumpad).noquote() << debugNameOf(protocol())
                                                                         << "Failed to parse position:" << int(info.pos);
                                       return std::true_type {};
                                   });
    return FutureUtils::onFailed(state, context, [this](const Tandem::BaseException &error) -> std::true_type {
        qCWarning(lcNumpad).noquote() << debugNameOf(protocol()) << error.what();
        throw TandemFeatureStorageCorruptedException(FeatureId::Numpad);
    });
}

QSet<DeviceKey::Id> TandemNumpadModuleFeature::imageKeys() const
{
    return supportedKeys();
}

Position TandemNumpadModuleFeature::position() const
{
    return impl().position;
}

QImage TandemNumpadModuleFeature::image(DeviceKey::Id key) const
{
    return impl().property(key).value().value_or(QImage());
}

ImageState TandemNumpadModuleFeature::imageState(DeviceKey::Id key) const
{
    if (!isConnected())
        return ImageState::Unknown;
    return impl().property(key).state() == FutureUtils::AsyncPropertyBase::InProgress ? ImageState::Uploading
                                                                                       : ImageState::Ready;
}

void TandemNumpadModuleFeature::writeImage(DeviceKey::Id key, const QImage &picture)
{
    auto &property = impl().property(key);
    // A null picture has no record a transfer could end on.
    if (picture.isNull()) {
        qCWarning(lcNumpad).noquote() << debugNameOf(protocol()) << "Null image for" << DeviceKey::toString(key)
                                      << "not uploaded.";
        return;
    }
    property.update(picture);
}

void TandemNumpadModuleFeature::onPositionChanged(Position position)
{
    const Position old = impl().position;
    if (old == position)
        return;
    qCDebug(lcNumpad).noquote().nospace() << debugNameOf(protocol()) << " Position changed from '" << old << "' to '"
                                          << position << "'.";
    const bool wasConnected = isConnected();
    impl().position = position;
    if (wasConnected != isConnected())
        emit isConnectedChanged(isConnected());
    emit positionChanged(position);
}
