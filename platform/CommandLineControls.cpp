#include "platform/CommandLineControls.h"

#include "foundation/SaveFile.h"
#include "foundation/StartEnvironment.h"

#include <QProcess>
#include <QStandardPaths>

namespace Platform {

std::optional<QByteArray> runProgram(const QString &program, const QStringList &arguments, int timeoutMs)
{
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] {
        CommonUtils::restoreStartUmask();
        CommonUtils::restoreStartEnvironment();
    });
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs))
        return std::nullopt;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

bool isAcceptableOutputId(const QByteArray &outputId)
{
    if (outputId.isEmpty() || outputId.startsWith('-'))
        return false;
    for (const char c : outputId) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

CommandLineAudioOutputs::CommandLineAudioOutputs(Client client, QString program)
    : m_client(client)
    , m_program(std::move(program))
{
}

bool CommandLineAudioOutputs::setDefaultOutput(const QByteArray &outputId)
{
    if (!isAcceptableOutputId(outputId))
        return false;
    const QString id = QString::fromUtf8(outputId);
    if (m_client == Client::Wpctl) {
        bool numeric = false;
        id.toUInt(&numeric);
        if (!numeric)
            return false;
        return runProgram(m_program, {QStringLiteral("set-default"), id}).has_value();
    }
    return runProgram(m_program, {QStringLiteral("set-default-sink"), id}).has_value();
}

RfkillRadioControl::RfkillRadioControl(QString program)
    : m_program(std::move(program))
{
}

std::optional<bool> RfkillRadioControl::radiosOn()
{
    const auto output = runProgram(m_program, {QStringLiteral("--noheadings"), QStringLiteral("--output"),
                                               QStringLiteral("SOFT")});
    if (!output)
        return std::nullopt;
    // Radios count as on while any of them is not soft-blocked.
    bool any = false;
    for (const QByteArray &line : output->split('\n')) {
        const QByteArray state = line.trimmed();
        if (state.isEmpty())
            continue;
        any = true;
        if (state == "unblocked")
            return true;
    }
    return any ? std::optional<bool>(false) : std::nullopt;
}

bool RfkillRadioControl::setRadiosOn(bool on)
{
    return runProgram(m_program, {on ? QStringLiteral("unblock") : QStringLiteral("block"), QStringLiteral("all")})
        .has_value();
}

std::shared_ptr<IAudioOutputs> createAudioOutputs()
{
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (!pactl.isEmpty())
        return std::make_shared<CommandLineAudioOutputs>(CommandLineAudioOutputs::Client::Pactl, pactl);
    return std::make_shared<CommandLineAudioOutputs>(CommandLineAudioOutputs::Client::Wpctl,
                                                     QStandardPaths::findExecutable(QStringLiteral("wpctl")));
}

std::shared_ptr<IRadioControl> createRadioControl()
{
    QString rfkill = QStandardPaths::findExecutable(QStringLiteral("rfkill"));
    if (rfkill.isEmpty())
        rfkill = QStandardPaths::findExecutable(QStringLiteral("rfkill"), {QStringLiteral("/usr/sbin"),
                                                                            QStringLiteral("/sbin")});
    return std::make_shared<RfkillRadioControl>(rfkill);
}

} // namespace Platform
