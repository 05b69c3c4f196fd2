#include "platform/IInputMethodSettings.h"

#include <QtEndian>

namespace Platform {

namespace {

const QString KeyPath = QStringLiteral("Control Panel\\Input Method");
const QString ValueName = QStringLiteral("EnableHexNumpad");

// A string value: UTF-16 little-endian with its terminating zero.
QByteArray stringData(const QString &text)
{
    QByteArray data((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), data.data() + 2 * i);
    return data;
}

QString stringOf(const QByteArray &data)
{
    QString text;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const QChar unit(qFromLittleEndian<quint16>(data.constData() + i));
        if (unit.isNull())
            break;
        text.append(unit);
    }
    return text;
}

class RegistryInputMethodSettings final : public IInputMethodSettings
{
public:
    RegistryInputMethodSettings(std::shared_ptr<IRegistryBackend> registry, std::function<bool()> restart)
        : m_registry(std::move(registry))
        , m_restart(std::move(restart))
    {
    }

    QVariant hexNumpadValue() override
    {
        QList<RegistryValue> values;
        if (m_registry->values(KeyPath, &values) != RegError::Success)
            return {};
        for (const RegistryValue &value : std::as_const(values)) {
            if (value.name.compare(ValueName, Qt::CaseInsensitive) != 0)
                continue;
            switch (value.type) {
            case RegType::String:
            case RegType::ExpandString:
                return stringOf(value.data);
            case RegType::Dword:
                if (value.data.size() == 4)
                    return uint(qFromLittleEndian<quint32>(value.data.constData()));
                return {};
            default:
                return {};
            }
        }
        return {};
    }

    bool setHexNumpadValue(const QString &value) override
    {
        return m_registry->setValue(KeyPath, RegistryValue{ValueName, RegType::String, stringData(value)})
            == RegError::Success;
    }

    bool requestRestart() override { return m_restart && m_restart(); }

private:
    std::shared_ptr<IRegistryBackend> m_registry;
    std::function<bool()> m_restart;
};

class DesktopInputMethodSettings final : public IInputMethodSettings
{
public:
    QVariant hexNumpadValue() override { return QStringLiteral("1"); }
    bool setHexNumpadValue(const QString &) override { return true; }
    bool requestRestart() override { return false; }
};

} // namespace

std::shared_ptr<IInputMethodSettings> registryInputMethodSettings(std::shared_ptr<IRegistryBackend> registry,
                                                                  std::function<bool()> requestRestart)
{
    return std::make_shared<RegistryInputMethodSettings>(std::move(registry), std::move(requestRestart));
}

std::shared_ptr<IInputMethodSettings> inputMethodSettings()
{
    static const std::shared_ptr<IInputMethodSettings> settings = std::make_shared<DesktopInputMethodSettings>();
    return settings;
}

} // namespace Platform
