#include "app/StartArguments.h"

#include "devices/emulated/EmulatedProtocolEnumerator.h"

#include <QSet>

#include <algorithm>

namespace App {

QString emulateHelp()
{
    QStringList models;
    for (const QString &name : EmulatedProtocolEnumerator::setupNames())
        models.append(QStringLiteral("%1 (%2)").arg(name, EmulatedProtocolEnumerator::describe(name)));
    return QStringLiteral("Plug in emulated devices, separated by commas: ") + models.join(QStringLiteral(", "));
}

QStringList unknownOptions(const QStringList &arguments)
{
    QStringList unknown;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (word == u"--")
            break;
        if (!word.startsWith(u'-') || word.size() == 1)
            continue;
        Options alone;
        alone.parser.parse({arguments.first(), word});
        if (!alone.parser.unknownOptionNames().isEmpty())
            unknown.append(word);
        else if (word == QStringLiteral("--") + alone.emulate.names().constFirst())
            ++i;
    }
    return unknown;
}

namespace {

// Why the program does not take these arguments, for its terminal; empty
// where it takes them.
QString refusedArguments(Options &options, const QStringList &arguments)
{
    const bool parsed = options.parser.parse(arguments);
    const QString known = QStringLiteral("Its options are --minimize, --emulate MODELS and --help.");
    if (const QStringList unknown = unknownOptions(arguments); !unknown.isEmpty())
        return QStringLiteral("Unknown option \"%1\". %2").arg(unknown.join(QStringLiteral("\", \"")), known);
    if (!parsed)
        return QStringLiteral("%1 %2").arg(options.parser.errorText(), known);
    if (const QStringList words = options.parser.positionalArguments(); !words.isEmpty())
        return QStringLiteral("Tavrin takes no argument \"%1\". %2").arg(words.join(QStringLiteral("\", \"")), known);
    return {};
}

} // namespace

StartArguments judgeArguments(const QStringList &arguments)
{
    Options options;
    StartArguments judged;
    judged.refusal = refusedArguments(options, arguments);
    if (!judged.refusal.isEmpty())
        return judged;
    judged.minimize = options.parser.isSet(options.minimize);
    for (const QString &value : options.parser.values(options.emulate))
        judged.emulated.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
    for (const QString &name : std::as_const(judged.emulated)) {
        if (!EmulatedProtocolEnumerator::setupNames().contains(name)) {
            judged.refusal = QStringLiteral("Unknown emulated model \"%1\". %2").arg(name, emulateHelp());
            break;
        }
    }
    return judged;
}

QStringList withoutQtOptions(const QStringList &arguments)
{
    static const QSet<QString> withValue{
        QStringLiteral("-platform"),      QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
        QStringLiteral("-plugin"),        QStringLiteral("-qwindowgeometry"),    QStringLiteral("-qwindowicon"),
        QStringLiteral("-qwindowtitle"),  QStringLiteral("-geometry"),           QStringLiteral("-title"),
        QStringLiteral("-icon"),          QStringLiteral("-session"),            QStringLiteral("-style"),
        QStringLiteral("-stylesheet"),    QStringLiteral("-qmljsdebugger"),      QStringLiteral("-display"),
        QStringLiteral("-name"),          QStringLiteral("-visual")};
    static const QSet<QString> alone{QStringLiteral("-reverse"), QStringLiteral("-testability"),
                                     QStringLiteral("-widgetcount"), QStringLiteral("-qdevel"),
                                     QStringLiteral("-qdebug"), QStringLiteral("-dograb"), QStringLiteral("-nograb")};
    static const QStringList joined{QStringLiteral("-style="), QStringLiteral("-stylesheet="),
                                    QStringLiteral("-qmljsdebugger=")};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        const QString option = word.startsWith(u"--") ? word.mid(1) : word;
        if (i == 0 || !option.startsWith(u'-')) {
            kept.append(word);
        } else if (withValue.contains(option) && i + 1 < arguments.size()) {
            ++i;
        } else if (!alone.contains(option)
                   && std::none_of(joined.cbegin(), joined.cend(),
                                   [&option](const QString &start) { return option.startsWith(start); })) {
            kept.append(word);
        }
    }
    return kept;
}

} // namespace App
