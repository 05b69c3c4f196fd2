#include "devices/abstraction/BindingTypes.h"

#include <QMetaEnum>
#include <QStringList>

namespace DeviceProtocol::Bindings {

namespace {

template <typename E>
QString nameOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

struct Equal
{
    template <typename A, typename B>
    bool operator()(const A &, const B &) const
    {
        return false;
    }
    bool operator()(const DefaultBinding &, const DefaultBinding &) const { return true; }
    bool operator()(const DisabledBinding &, const DisabledBinding &) const { return true; }
    bool operator()(const StandardKeyBinding &a, const StandardKeyBinding &b) const
    {
        return a.key == b.key && a.modifiers == b.modifiers;
    }
    bool operator()(const SpecialKeyBinding &a, const SpecialKeyBinding &b) const { return a.key == b.key; }
    bool operator()(const MediaBinding &a, const MediaBinding &b) const
    {
        return a.action == b.action && (a.action != MediaAction::SpecificSound || a.audioDeviceId == b.audioDeviceId);
    }
    bool operator()(const MouseButtonBinding &a, const MouseButtonBinding &b) const
    {
        return a.action == b.action && a.holdWhilePressed == b.holdWhilePressed && a.doubleClick == b.doubleClick
               && a.autoFire == b.autoFire;
    }
    bool operator()(const MouseScrollBinding &a, const MouseScrollBinding &b) const { return a.action == b.action; }
    bool operator()(const OpenFileBinding &a, const OpenFileBinding &b) const { return a.url == b.url; }
    bool operator()(const OpenFolderBinding &a, const OpenFolderBinding &b) const { return a.url == b.url; }
    bool operator()(const OpenBrowserBinding &a, const OpenBrowserBinding &b) const { return a.url == b.url; }
    bool operator()(const WindowsShortcutBinding &a, const WindowsShortcutBinding &b) const
    {
        return a.action == b.action;
    }
    bool operator()(const ProfileBinding &a, const ProfileBinding &b) const
    {
        return a.action == b.action && (a.action != ProfileAction::SelectSpecific || a.specificId == b.specificId);
    }
    bool operator()(const BacklightBinding &a, const BacklightBinding &b) const
    {
        return a.action == b.action && (a.action != BacklightAction::SelectEffect || a.effect == b.effect);
    }
    bool operator()(const MacroBinding &a, const MacroBinding &b) const { return a.macroId == b.macroId; }
};

struct Text
{
    QString operator()(const DefaultBinding &) const { return QStringLiteral("DefaultBinding{}"); }
    QString operator()(const DisabledBinding &) const { return QStringLiteral("DisabledBinding{}"); }
    QString operator()(const StandardKeyBinding &b) const
    {
        return QStringLiteral("StandardKeyBinding{%1,%2}").arg(DeviceKey::toString(b.key), modifiersText(b.modifiers));
    }
    QString operator()(const SpecialKeyBinding &b) const
    {
        return QStringLiteral("SpecialKeyBinding{%1}").arg(QString(b.key));
    }
    QString operator()(const MediaBinding &b) const
    {
        if (b.action == MediaAction::SpecificSound)
            return QStringLiteral("MediaBinding{SpecificSound:%1}").arg(QString::fromUtf8(b.audioDeviceId));
        return QStringLiteral("MediaBinding{%1}").arg(nameOf(b.action));
    }
    QString operator()(const MouseButtonBinding &b) const
    {
        QString click;
        if (b.autoFire > 0)
            click = QStringLiteral("Auto-fire %1").arg(b.autoFire);
        else if (b.holdWhilePressed)
            click = QStringLiteral("WhilePressed");
        else if (b.doubleClick)
            click = QStringLiteral("DoubleClick");
        else
            click = QStringLiteral("SingleClick");
        return QStringLiteral("MouseButtonBinding{%1, %2}").arg(nameOf(b.action), click);
    }
    QString operator()(const MouseScrollBinding &b) const
    {
        return QStringLiteral("MouseScrollBinding{%1}").arg(nameOf(b.action));
    }
    QString operator()(const OpenFileBinding &b) const { return QStringLiteral("OpenFileBinding{%1}").arg(b.url); }
    QString operator()(const OpenFolderBinding &b) const
    {
        return QStringLiteral("OpenFolderBinding{%1}").arg(b.url);
    }
    QString operator()(const OpenBrowserBinding &b) const
    {
        return QStringLiteral("OpenBrowserBinding{%1}").arg(b.url);
    }
    QString operator()(const WindowsShortcutBinding &b) const
    {
        return QStringLiteral("WindowsShortcutBinding{%1}").arg(nameOf(b.action));
    }
    QString operator()(const ProfileBinding &b) const
    {
        return QStringLiteral("ProfileBinding{%1}")
            .arg(b.action == ProfileAction::SelectSpecific ? b.specificId.toString() : nameOf(b.action));
    }
    QString operator()(const BacklightBinding &b) const
    {
        return QStringLiteral("BacklightBinding{%1}")
            .arg(b.action == BacklightAction::SelectEffect ? nameOf(b.effect) : nameOf(b.action));
    }
    QString operator()(const MacroBinding &b) const
    {
        return QStringLiteral("MacroBinding{%1}").arg(b.macroId.toString());
    }
};

} // namespace

bool isDefault(const Binding &binding)
{
    return std::holds_alternative<DefaultBinding>(binding.impl);
}

bool operator==(const Binding &a, const Binding &b)
{
    return std::visit(Equal{}, a.impl, b.impl);
}

QString modifiersText(Modifiers modifiers)
{
    const QMetaEnum flags = QMetaEnum::fromType<ModifiersFlag>();
    QStringList names;
    for (int i = 0; i < flags.keyCount(); ++i) {
        const int bit = flags.value(i);
        if (bit == 0 ? modifiers.toInt() == 0 : (modifiers.toInt() & bit) == bit)
            names.append(QString::fromLatin1(flags.key(i)));
    }
    return names.join(QLatin1Char('|'));
}

QString bindingText(const Binding &binding)
{
    return std::visit(Text{}, binding.impl);
}

QDebug operator<<(QDebug debug, const Binding &binding)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << bindingText(binding);
    return debug;
}

QDebug operator<<(QDebug debug, const BindingsHash &bindings)
{
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    for (auto layer = bindings.cbegin(); layer != bindings.cend(); ++layer) {
        debug << "\n" << nameOf(layer.key()) << "layer:";
        for (auto key = layer->cbegin(); key != layer->cend(); ++key)
            debug << "\n    " << DeviceKey::toString(key.key()) << "->" << bindingText(key.value());
    }
    return debug;
}

} // namespace DeviceProtocol::Bindings
