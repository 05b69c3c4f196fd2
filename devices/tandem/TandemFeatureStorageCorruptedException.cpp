#include "devices/tandem/TandemFeatureStorageCorruptedException.h"

#include <QMetaEnum>

TandemFeatureStorageCorruptedException::TandemFeatureStorageCorruptedException(DeviceManifest::FeatureId featureId)
    : m_featureId(featureId)
    , m_message(QByteArray("Storage of feature ")
                + QMetaEnum::fromType<DeviceManifest::FeatureId>().valueToKey(int(featureId)) + " is corrupted")
{
}

TandemFeatureStorageCorruptedException::~TandemFeatureStorageCorruptedException() = default;

DeviceManifest::FeatureId TandemFeatureStorageCorruptedException::featureId() const
{
    return m_featureId;
}

const char *TandemFeatureStorageCorruptedException::what() const noexcept
{
    return m_message.constData();
}

void TandemFeatureStorageCorruptedException::raise() const
{
    throw *this;
}

TandemFeatureStorageCorruptedException *TandemFeatureStorageCorruptedException::clone() const
{
    return new TandemFeatureStorageCorruptedException(*this);
}
