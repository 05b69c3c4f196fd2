#pragma once

#include "devices/manifest/FeatureId.h"

#include <QByteArray>
#include <QException>

// A feature adapter could not read or use what the device stores: the device
// needs a reset to its defaults.
class TandemFeatureStorageCorruptedException : public QException
{
public:
    explicit TandemFeatureStorageCorruptedException(DeviceManifest::FeatureId featureId);
    ~TandemFeatureStorageCorruptedException() override;

    DeviceManifest::FeatureId featureId() const;
    const char *what() const noexcept override;
    void raise() const override;
    TandemFeatureStorageCorruptedException *clone() const override;

private:
    DeviceManifest::FeatureId m_featureId;
    QByteArray m_message;
};
