// The only file that sees Qt Multimedia.

#include "ui/keybinding/IAudioOutputsSource.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace Ui::KeyBinding {

namespace {

class SystemAudioOutputsSource : public IAudioOutputsSource
{
public:
    SystemAudioOutputsSource()
    {
        connect(&m_devices, &QMediaDevices::audioOutputsChanged, this, &IAudioOutputsSource::outputsChanged);
    }

    QList<Output> outputs() const override
    {
        QList<Output> result;
        for (const QAudioDevice &device : QMediaDevices::audioOutputs())
            result.append({device.id(), device.description()});
        return result;
    }

private:
    QMediaDevices m_devices;
};

} // namespace

std::unique_ptr<IAudioOutputsSource> makeSystemAudioOutputsSource()
{
    return std::make_unique<SystemAudioOutputsSource>();
}

} // namespace Ui::KeyBinding
