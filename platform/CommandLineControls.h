#pragma once

#include "platform/ISystemControls.h"

#include <QString>
#include <QStringList>

namespace Platform {

// Runs a program with an argument list (never through a shell) and waits
// for it within a time-out. Exit code 0 and the standard output, or nullopt.
std::optional<QByteArray> runProgram(const QString &program, const QStringList &arguments, int timeoutMs = 5000);

// The sound server's client: "pactl set-default-sink <id>", or, with
// wpctl, "wpctl set-default <id>" (wpctl takes numeric ids only).
class CommandLineAudioOutputs : public IAudioOutputs
{
public:
    enum class Client { Pactl, Wpctl };

    CommandLineAudioOutputs(Client client, QString program);

    bool setDefaultOutput(const QByteArray &outputId) override;

private:
    Client m_client;
    QString m_program;
};

// "rfkill --noheadings --output SOFT" to read, "rfkill block|unblock all" to write.
class RfkillRadioControl : public IRadioControl
{
public:
    explicit RfkillRadioControl(QString program);

    bool isAvailable() override { return !m_program.isEmpty(); }
    std::optional<bool> radiosOn() override;
    bool setRadiosOn(bool on) override;

private:
    QString m_program;
};

// An output id goes to the client as one argument; it must not read as an
// option or carry control characters.
bool isAcceptableOutputId(const QByteArray &outputId);

} // namespace Platform
