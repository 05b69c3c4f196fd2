#include "protocol/values/Action.h"

#include "foundation/Logging.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/Payload.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcAction, "tandem.action")

namespace {

constexpr qsizetype MaxCountedBytes = 255;

template <class... Fs>
struct Overloaded : Fs...
{
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

ParsingFailed invalidType(uint8_t type)
{
    return ParsingFailed(QStringLiteral("Invalid Action type %1").arg(type));
}

QString readText(PayloadReader &reader)
{
    return QString::fromUtf8(reader.readBytesU8());
}

// Checked before the first byte of the action is written.
QByteArray countedBytes(const QByteArray &bytes)
{
    if (bytes.size() > MaxCountedBytes)
        throw ValueTooLong(bytes.size(), MaxCountedBytes);
    return bytes;
}

void writeCounted(PayloadWriter &writer, const QByteArray &bytes)
{
    writer << uint8_t(bytes.size());
    writer.writeRaw(bytes);
}

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace

Action Action::fromStream(PayloadReader &reader)
{
    const auto type = reader.read<uint8_t>();
    switch (type) {
    case TD_Bindings_Action_Disable:
        return DisableAction{};
    case TD_Bindings_Action_StandardKey: {
        StandardKeyAction action;
        action.modifiers = reader.read<uint8_t>();
        action.key = reader.read<uint8_t>();
        return action;
    }
    case TD_Bindings_Action_Media: {
        MediaAction action;
        action.subtype = reader.read<TD_Bindings_MediaSubtype>();
        if (action.subtype == TD_Bindings_MediaSubtype_SpecificSoundOutput)
            action.data = reader.readBytesU8();
        return action;
    }
    case TD_Bindings_Action_Mouse: {
        const auto subtype = reader.read<TD_Bindings_MouseSubtype>();
        if (subtype == TD_Bindings_MouseSubtype_Button) {
            MouseAction::Button button;
            button.button = reader.read<uint8_t>();
            button.cps = reader.read<uint8_t>();
            return MouseAction{button};
        }
        if (subtype == TD_Bindings_MouseSubtype_Scroll)
            return MouseAction{MouseAction::Scroll{reader.read<TD_Bindings_MouseScrollDirection>()}};
        throw ParsingFailed(QStringLiteral("Invalid Action subtype %1 for TD_Bindings_Action_Mouse").arg(subtype));
    }
    case TD_Bindings_Action_OpenFolder:
        return OpenFolderAction{readText(reader)};
    case TD_Bindings_Action_OpenFile:
        return OpenFileAction{readText(reader)};
    case TD_Bindings_Action_OpenUrl:
        return OpenUrlAction{readText(reader)};
    case TD_Bindings_Action_WindowsShortcut:
        return WindowsShortcutAction{reader.read<TD_Bindings_WindowsShortcutSubtype>()};
    case TD_Bindings_Action_Profile: {
        ProfileAction action;
        action.subtype = reader.read<TD_Bindings_ProfileSubtype>();
        if (action.subtype == TD_Bindings_ProfileSubtype_SelectProfile)
            action.profileId = QUuid::fromRfc4122(reader.readRaw(16));
        return action;
    }
    case TD_Bindings_Action_Lighting: {
        LightingAction action;
        action.subtype = reader.read<TD_Bindings_LightingSubtype>();
        if (action.subtype == TD_Bindings_LightingSubtype_SelectEffect)
            action.effect = reader.read<TD_Bindings_LightingEffect>();
        return action;
    }
    case TD_Bindings_Action_Macros:
        return MacrosAction{reader.read<TD_Macros_MacroId>()};
    case TD_Bindings_Action_AltCode:
        switch (reader.read<TD_Bindings_AltCodeSubtype>()) {
        case TD_Bindings_AltCodeSubtype_OEM:
            return AltCodeAction{AltCodeAction::Oem{reader.read<uint8_t>()}};
        case TD_Bindings_AltCodeSubtype_ANSI:
            return AltCodeAction{AltCodeAction::Ansi{reader.read<uint8_t>()}};
        case TD_Bindings_AltCodeSubtype_Hexadecimal:
            return AltCodeAction{AltCodeAction::Hexadecimal{reader.read<uint16_t>()}};
        }
        // An unknown Alt-code subtype is reported like an unknown type.
        throw invalidType(type);
    }
    throw invalidType(type);
}

PayloadWriter &operator<<(PayloadWriter &writer, const Action &action)
{
    std::visit(Overloaded{
                   [](const std::monostate &) {},
                   [&](const DisableAction &) { writer << TD_Bindings_Action_Disable; },
                   [&](const StandardKeyAction &a) {
                       writer << TD_Bindings_Action_StandardKey << a.modifiers << a.key;
                   },
                   [&](const MediaAction &a) {
                       if (a.subtype != TD_Bindings_MediaSubtype_SpecificSoundOutput) {
                           writer << TD_Bindings_Action_Media << a.subtype;
                           return;
                       }
                       const QByteArray data = countedBytes(a.data);
                       writer << TD_Bindings_Action_Media << a.subtype;
                       writeCounted(writer, data);
                   },
                   [&](const MouseAction &a) {
                       writer << TD_Bindings_Action_Mouse;
                       std::visit(Overloaded{
                                      [&](const MouseAction::Button &b) {
                                          writer << TD_Bindings_MouseSubtype_Button << b.button << b.cps;
                                      },
                                      [&](const MouseAction::Scroll &s) {
                                          writer << TD_Bindings_MouseSubtype_Scroll << s.direction;
                                      },
                                  },
                                  a.kind);
                   },
                   [&](const OpenFolderAction &a) {
                       const QByteArray utf8 = countedBytes(a.path.toUtf8());
                       writer << TD_Bindings_Action_OpenFolder;
                       writeCounted(writer, utf8);
                   },
                   [&](const OpenFileAction &a) {
                       const QByteArray utf8 = countedBytes(a.path.toUtf8());
                       writer << TD_Bindings_Action_OpenFile;
                       writeCounted(writer, utf8);
                   },
                   [&](const OpenUrlAction &a) {
                       const QByteArray utf8 = countedBytes(a.url.toUtf8());
                       writer << TD_Bindings_Action_OpenUrl;
                       writeCounted(writer, utf8);
                   },
                   [&](const WindowsShortcutAction &a) {
                       writer << TD_Bindings_Action_WindowsShortcut << a.subtype;
                   },
                   [&](const ProfileAction &a) {
                       writer << TD_Bindings_Action_Profile << a.subtype;
                       if (a.subtype == TD_Bindings_ProfileSubtype_SelectProfile)
                           writer.writeRaw(a.profileId.toRfc4122());
                   },
                   [&](const LightingAction &a) {
                       writer << TD_Bindings_Action_Lighting << a.subtype;
                       if (a.subtype == TD_Bindings_LightingSubtype_SelectEffect)
                           writer << a.effect;
                   },
                   [&](const MacrosAction &a) { writer << TD_Bindings_Action_Macros << a.macroId; },
                   [&](const AltCodeAction &a) {
                       writer << TD_Bindings_Action_AltCode;
                       std::visit(Overloaded{
                                      [&](const AltCodeAction::Oem &c) {
                                          writer << TD_Bindings_AltCodeSubtype_OEM << c.code;
                                      },
                                      [&](const AltCodeAction::Ansi &c) {
                                          writer << TD_Bindings_AltCodeSubtype_ANSI << c.code;
                                      },
                                      [&](const AltCodeAction::Hexadecimal &c) {
                                          writer << TD_Bindings_AltCodeSubtype_Hexadecimal << c.code;
                                      },
                                  },
                                  a.kind);
                   },
               },
               action.variant());
    return writer;
}

QString Action::toString() const
{
    return std::visit(
        Overloaded{
            [](const std::monostate &) { return QStringLiteral("Invalid{}"); },
            [](const DisableAction &) { return QStringLiteral("Disable{}"); },
            [](const StandardKeyAction &a) {
                if (a.modifiers == 0)
                    return QStringLiteral("StandardKey{%1}").arg(number(a.key));
                return QStringLiteral("StandardKey{%1;%2}")
                    .arg(flagNames<TD_Bindings_Modifier>(a.modifiers).join(QLatin1Char('|')), number(a.key));
            },
            [](const MediaAction &a) {
                if (a.subtype == TD_Bindings_MediaSubtype_SpecificSoundOutput)
                    return QStringLiteral("Media{%1;%2}").arg(Tandem::toString(a.subtype), QString::fromUtf8(a.data));
                return QStringLiteral("Media{%1}").arg(Tandem::toString(a.subtype));
            },
            [](const MouseAction &a) {
                return std::visit(
                    Overloaded{
                        [](const MouseAction::Button &b) {
                            return QStringLiteral("MouseButton{%1;isHoldWhilePressed=%2;isDoubleClick=%3;cps=%4}")
                                .arg(Tandem::toString(b.buttonId()), number(b.isHoldWhilePressed()),
                                     number(b.isDoubleClick()), number(b.cps));
                        },
                        [](const MouseAction::Scroll &s) {
                            return QStringLiteral("MouseScroll{%1}").arg(Tandem::toString(s.direction));
                        },
                    },
                    a.kind);
            },
            [](const OpenFolderAction &a) { return QStringLiteral("OpenFolder{%1}").arg(a.path); },
            [](const OpenFileAction &a) { return QStringLiteral("OpenFile{%1}").arg(a.path); },
            [](const OpenUrlAction &a) { return QStringLiteral("OpenUrl{%1}").arg(a.url); },
            [](const WindowsShortcutAction &a) {
                return QStringLiteral("WindowsShortcut{%1}").arg(Tandem::toString(a.subtype));
            },
            [](const ProfileAction &a) {
                if (a.subtype == TD_Bindings_ProfileSubtype_SelectProfile)
                    return QStringLiteral("Profile{%1;%2}")
                        .arg(Tandem::toString(a.subtype), a.profileId.toString(QUuid::WithBraces));
                return QStringLiteral("Profile{%1}").arg(Tandem::toString(a.subtype));
            },
            [](const LightingAction &a) {
                if (a.subtype == TD_Bindings_LightingSubtype_SelectEffect)
                    return QStringLiteral("Lighting{%1;%2}").arg(Tandem::toString(a.subtype), Tandem::toString(a.effect));
                return QStringLiteral("Lighting{%1}").arg(Tandem::toString(a.subtype));
            },
            [](const MacrosAction &a) { return QStringLiteral("Macro{%1}").arg(number(a.macroId)); },
            [](const AltCodeAction &a) {
                return std::visit(
                    Overloaded{
                        [](const AltCodeAction::Oem &c) { return QStringLiteral("AltCodeAction{OEM;%1}").arg(number(c.code)); },
                        [](const AltCodeAction::Ansi &c) { return QStringLiteral("AltCodeAction{ANSI;%1}").arg(number(c.code)); },
                        [](const AltCodeAction::Hexadecimal &c) {
                            return QStringLiteral("AltCodeAction{Hexadecimal;%1}").arg(number(c.code));
                        },
                    },
                    a.kind);
            },
        },
        variant());
}

QDebug operator<<(QDebug debug, const Action &action)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << action.toString();
    return debug;
}

} // namespace Tandem
