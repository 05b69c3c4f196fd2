#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The start's check of its command line, before and after the application
// object has taken Qt's own options out of it: a library of its own, so that
// a fuzz target reaches it without the rest of the program.
namespace App {

// The help's words on "--emulate": the models, each with what it is.
QString emulateHelp();

// The program's own options are "--minimize" (looked for exactly by the
// composition root), "--emulate" and the help; Qt's own are taken out of the
// arguments by the application object, and anything else stops the start.
struct Options
{
    Options()
        : help(parser.addHelpOption())
    {
        parser.addOption(minimize);
        parser.addOption(emulate);
    }

    QCommandLineParser parser;
    const QCommandLineOption help;
    const QCommandLineOption minimize{QStringLiteral("minimize"), QStringLiteral("Start with the windows hidden.")};
    const QCommandLineOption emulate{QStringLiteral("emulate"), emulateHelp(), QStringLiteral("models")};
};

// The arguments that are no option of the program's, each as it was typed
// ("-minimize", not its letters): each is tried alone, and the value given
// apart after "--emulate" is none of them.
QStringList unknownOptions(const QStringList &arguments);

// The arguments as the program takes them, or why it does not.
struct StartArguments
{
    QString refusal;
    QStringList emulated;
    bool minimize = false;
};

StartArguments judgeArguments(const QStringList &arguments);

// What the application object takes out of the arguments as Qt's own, each
// also with two dashes: options with a value after them, alone, or joined by
// "=". The platform's own (the X11 display) are among them.
QStringList withoutQtOptions(const QStringList &arguments);

} // namespace App
