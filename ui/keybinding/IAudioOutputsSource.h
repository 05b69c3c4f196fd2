#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Ui::KeyBinding {

// The machine's audio outputs as the media function offers them. An id is
// the name the sound server knows the output by.
class IAudioOutputsSource : public QObject
{
    Q_OBJECT

public:
    struct Output
    {
        QByteArray id;
        QString description;
    };

    using QObject::QObject;
    ~IAudioOutputsSource() override = default;

    // In the system's order; empty without outputs or a sound server.
    [[nodiscard]] virtual QList<Output> outputs() const = 0;

signals:
    void outputsChanged();
};

using AudioOutputsSourceMaker = std::function<std::unique_ptr<IAudioOutputsSource>()>;

// The program's source, over Qt Multimedia.
[[nodiscard]] std::unique_ptr<IAudioOutputsSource> makeSystemAudioOutputsSource();

} // namespace Ui::KeyBinding
