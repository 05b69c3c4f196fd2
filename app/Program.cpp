#include "app/Program.h"

#include "app/CompositionRoot.h"
#include "app/QuitControl.h"
#include "app/QuitOnSignal.h"
#include "app/SceneGraphChoice.h"
#include "app/StartArguments.h"
#include "foundation/AppVersion.h"
#include "foundation/NvAssert.h"
#include "foundation/SaveFile.h"
#include "foundation/Settings.h"
#include "foundation/StartEnvironment.h"
#include "foundation/SystemPath.h"
#include "foundation/UserSpaceLogger.h"
#include "platform/DriRenderNodes.h"
#include "platform/FlockInstallerLock.h"
#include "platform/FreedMemory.h"
#include "platform/GraphicalSession.h"
#include "platform/IDisplayConnection.h"
#include "platform/ISingleInstance.h"
#include "platform/LocalSingleInstance.h"
#include "platform/RuntimeFolder.h"
#include "platform/XdgAutostartEntry.h"
#include "services/assets/PictureSource.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <optional>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

using App::Options;

constexpr auto singleInstanceTimeout = 1000ms;
// What a later start allows a running copy that quits to end in: its quit's
// work and its teardown.
constexpr auto teardownAllowance = 5s;

NvCore::LoggerOptions loggerOptions()
{
    NvCore::LoggerOptions options;
    options.pattern = NvCore::UserSpaceLogger::messagePattern();
    options.directory = NvCore::UserSpaceLogger::logDirectory();
    options.baseName = NvCore::UserSpaceLogger::logBaseName();
    options.timestampFormat = NvCore::UserSpaceLogger::fileTimestampFormat();
    options.extension = NvCore::UserSpaceLogger::logExtension();
    options.maxLinesPerFile = 1000;
    options.maxFiles = 10;
    options.suppressPreviousHandler = false;
    return options;
}

// Said in a window too, where the platform shows one: a start from a
// desktop's launcher has no terminal.
void refuseStart(const QString &text)
{
    fprintf(stderr, "%s\n", qPrintable(text));
    const QString platform = QGuiApplication::platformName();
    if (platform != u"offscreen" && platform != u"minimal")
        QMessageBox::critical(nullptr, QStringLiteral("Tavrin"), text);
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The help needs no display: it is printed before the GUI application, which
// ends the process without one, is made. Qt's own options ("-stylesheet")
// are words here, not runs of letters that might hold "h".
void showHelpIfAsked(int argc, char *argv[])
{
    Options options;
    options.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options.parser.parse(argumentsOf(argc, argv));
    if (!options.parser.isSet(options.help) && !options.parser.isSet(QStringLiteral("help-all")))
        return;
    const QCoreApplication core(argc, argv);
    options.parser.showHelp(0);
}

// What a copy emulating `running` lacks of `asked`, in words: the setups it
// emulates none of, and each it emulates fewer of than asked; empty where
// it lacks nothing.
QString emulationLacking(const QStringList &asked, const QStringList &running)
{
    QStringList none;
    QStringList fewer;
    QStringList seen;
    for (const QString &setup : asked) {
        if (seen.contains(setup))
            continue;
        seen.append(setup);
        const qsizetype has = running.count(setup);
        const qsizetype wanted = asked.count(setup);
        if (has == 0)
            none.append(setup);
        else if (has < wanted)
            fewer.append(QStringLiteral("emulates fewer %1 setups than this start asks for (%2 of %3)")
                             .arg(setup)
                             .arg(has)
                             .arg(wanted));
    }
    if (!none.isEmpty())
        fewer.prepend(QStringLiteral("was not given --emulate %1").arg(none.join(QLatin1Char(','))));
    return fewer.join(QStringLiteral(", and "));
}

// The display's end where the program cannot go back into its loop: the
// locks, the socket and the log are let go as at any end. Off the GUI
// thread, whose objects the instance's are, its lock and socket go by name.
Platform::DisplayEndInPlace displayEndInPlace(std::unique_ptr<Platform::ISingleInstance> &instance,
                                              std::optional<NvCore::LoggerInstallation> &logging)
{
    const auto *local = dynamic_cast<const Platform::LocalSingleInstance *>(instance.get());
    const QByteArray lockName = local ? QFile::encodeName(local->lockPath()) : QByteArray();
    const QByteArray socketName = local ? QFile::encodeName(local->socketPath()) : QByteArray();
    return [&instance, &logging, lockName, socketName](int status, const char *why) {
        qCInfo(lcAppMain).noquote() << why;
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            instance.reset();
        } else {
            for (const QByteArray &name : {lockName, socketName}) {
                if (!name.isEmpty())
                    ::unlink(name.constData());
            }
        }
        logging.reset();
        std::fflush(nullptr);
        ::_exit(status);
    };
}

// The start is over once the window stands (its first frame, on the thread
// that draws it), or once the loop runs where none is shown now (in the
// tray, or minimised).
void endTheStartWhenTheWindowStands(const App::CompositionRoot &root)
{
    const QList<QObject *> windows = root.engine().rootObjects();
    auto *window = windows.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(windows.constFirst());
    if (window)
        QObject::connect(window, &QQuickWindow::frameSwapped, window, &Platform::setDisplayStartOver,
                         Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    QTimer::singleShot(0, qApp, [shown = QPointer<QQuickWindow>(window)] {
        if (!shown || !shown->isVisible() || shown->visibility() == QWindow::Minimized)
            Platform::setDisplayStartOver();
    });
}

} // namespace

namespace App {

int run(int argc, char *argv[], const std::function<void()> &prepare, Build build)
{
    // Before anything is opened: a closed standard error would be the
    // display's connection, and every message Qt writes there its protocol.
    CommonUtils::openClosedStandardDescriptors();
    // A file size limit fails a save as a full disk does; the run goes on.
    CommonUtils::failWritesPastFileSizeLimit();
    CommonUtils::failWritesToGoneReaders();
    // Before anything is made: a umask taking the owner's own bits would
    // leave each new file of the program read-only to its next save.
    CommonUtils::keepOwnerAccessUnderUmask();
    // Before anything takes a folder from them: "~/link/../share" is the
    // folder the system and every other program mean, not "~/share".
    const QStringList folderVariables = CommonUtils::takeFolderVariablesAsTheSystemDoes();
    // Before the program sets anything of its own there: the programs it
    // starts get the environment it was given.
    CommonUtils::keepStartEnvironment();
    // Before any thread: what the window's threads free goes back with the
    // rest when it is closed to the tray.
    Platform::useOneAllocatorArena();
    // Qt Quick sizes its texture atlas after the window (2048 x 1024 pixels,
    // 8 MiB, for ours), for a few icons; bigger pictures get textures of
    // their own anyway. A given size is kept.
    for (const char *name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, QByteArrayLiteral("512"));
    }
    showHelpIfAsked(argc, argv);
    // Judged before the application object too: without a display it ends
    // the process before a refusal could be said.
    if (const StartArguments early = judgeArguments(withoutQtOptions(argumentsOf(argc, argv)));
        !early.refusal.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(early.refusal));
        return 1;
    }
    // Where no platform it would try finds a display, the application object
    // ends the process with advice to reinstall: what is missing is said.
    if (const QString missing =
            Platform::graphicalSessionMissing(argumentsOf(argc, argv), QProcessEnvironment::systemEnvironment());
        !missing.isEmpty()) {
        fprintf(stderr, "Tavrin needs a graphical session, and found none: %s.\n", qPrintable(missing));
        return 1;
    }
    // What the watch on the display's end needs of the event loop, before
    // the application object picks it.
    const QString displayPreparation = Platform::prepareDisplayConnection();
    QApplication app(argc, argv);
    if (prepare)
        prepare();
    // From the first event on: the display's end is a quit, not the plugin's
    // exit.
    const std::unique_ptr<Platform::IDisplayConnection> display = Platform::createDisplayConnection();
    // Each window's own icon, for a task bar or switcher that finds no
    // desktop entry for it: the picture the tray and the entry show.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/tray/tavrin.svg")));

    // And as the application object left them: what this platform does not
    // take of the options above is not the program's either.
    const StartArguments start = judgeArguments(QCoreApplication::arguments());
    if (!start.refusal.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(start.refusal));
        return 1;
    }
    const QStringList &emulated = start.emulated;

    // What the look at the folders and locks says comes before the logger;
    // it reaches the log file once the logger is up, where this start runs.
    const NvCore::EarlyMessages early(NvCore::UserSpaceLogger::messagePattern());
    for (const QString &replaced : folderVariables)
        qCWarning(lcAppMain).noquote() << replaced;
    // Before the lock: its first place is the data folder these name.
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QStringList refusals;
    const QString runtimeFolder = Platform::runtimeFolder(&refusals);
    // Profiles, settings and logs are the user's alone, before anything is
    // written there, and before the instance lock is had there: nobody else
    // then puts anything at its place between its put-aside and its open.
    QStringList closedFolders;
    CommonUtils::makeDataFoldersPrivate(&closedFolders);

    // A later start hands its options over to the running instance and
    // ends here, before it logs, once that one answers that it took them.
    // What the running one cannot take is said.
    // --emulate asks the running one what it emulates.
    // A session manager's restore (Qt's -session) is a login's start, as
    // the login entry's is: in the tray, whatever session saved it before.
    const bool minimize = start.minimize || app.isSessionRestored();
    QStringList handed = minimize ? QStringList{QStringLiteral("--minimize")} : QStringList();
    if (!emulated.isEmpty())
        handed << QStringLiteral("--emulate") << emulated.join(QLatin1Char(','));
    std::unique_ptr<Platform::ISingleInstance> instance =
        Platform::createSingleInstance(dataFolder, runtimeFolder, QStringLiteral("Tavrin"),
                                       CompositionRoot::quitBound() + teardownAllowance);
    instance->setEmulated(emulated);
    switch (instance->claim(singleInstanceTimeout, handed)) {
    case Platform::ISingleInstance::Claim::Primary:
        break;
    case Platform::ISingleInstance::Claim::HandedOver:
        if (const std::optional<QStringList> running = instance->runningEmulated(); !running) {
            if (!emulated.isEmpty())
                fprintf(stderr,
                        "Tavrin runs already, and its devices are plugged in as it starts: if it was not given "
                        "--emulate %s, quit it and start it again with the option.\n",
                        qPrintable(emulated.join(QLatin1Char(','))));
        } else if (const QString lacking = emulationLacking(emulated, *running); !lacking.isEmpty()) {
            fprintf(stderr,
                    "Tavrin runs already and %s: its devices are plugged in as it starts. Quit it and start it "
                    "again with --emulate %s.\n",
                    qPrintable(lacking), qPrintable(emulated.join(QLatin1Char(','))));
        }
        return 0;
    case Platform::ISingleInstance::Claim::Unanswered:
        // A start from a launcher would end unseen.
        refuseStart(QStringLiteral("Tavrin runs already but did not answer within %1 ms. Quit it, or end its "
                                   "process, and start Tavrin again.")
                        .arg(qint64(singleInstanceTimeout.count())));
        return 0;
    case Platform::ISingleInstance::Claim::Unreachable:
        // A healthy copy, but one no start can ask to show itself.
        refuseStart(QStringLiteral("Tavrin runs already, but it listens for later starts nowhere this start can "
                                   "reach, so it cannot be asked to show its window. Open it from its tray icon or "
                                   "its window, or quit it and start Tavrin again."));
        return 0;
    case Platform::ISingleInstance::Claim::Quitting:
        refuseStart(QStringLiteral("Tavrin is quitting, but has not ended within %1 s. Wait until it has ended, or "
                                   "end its process, and start Tavrin again.")
                        .arg(qint64(std::chrono::duration_cast<std::chrono::seconds>(
                                        CompositionRoot::quitBound() + teardownAllowance)
                                        .count())));
        return 0;
    case Platform::ISingleInstance::Claim::NoPlace:
        // Without a lock of this user's alone a start could neither tell that
        // another runs nor keep a later one out.
        refusals = instance->refusals() + refusals;
        if (runtimeFolder.isEmpty()) {
            refuseStart(QStringLiteral("Tavrin cannot start: it found no folder of yours alone to keep its lock in, "
                                       "and without one it cannot tell whether it runs already.\n\n- %1\n\nSet "
                                       "XDG_RUNTIME_DIR to a folder of yours that only you can enter.")
                            .arg(refusals.join(QStringLiteral("\n- "))));
        } else {
            refuseStart(QStringLiteral("Tavrin cannot start: it can hold its lock neither in its data folder, nor "
                                       "in its runtime folder, nor under the name every start of yours meets, and "
                                       "without one it cannot tell whether it runs already.\n\n- %1\n\nRemove "
                                       "what is in the way, and start Tavrin again.")
                            .arg(refusals.join(QStringLiteral("\n- "))));
        }
        return 1;
    }

    // Closing the main window leaves the program in the tray.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Settings live in one INI file (CommonUtils::settingsFilePath).
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Once for the whole process, before any thread decodes a picture.
    QImageReader::setAllocationLimit(AssetsStorage::kImageAllocationLimitMiB);

    std::optional<NvCore::LoggerInstallation> logging(NvCore::installUserSpaceLogger(loggerOptions()));
    const Platform::DisplayEndInPlace endInPlace = displayEndInPlace(instance, logging);
    Platform::setDisplayEndInPlace(endInPlace);
    const auto forgetEnd = qScopeGuard([] { Platform::setDisplayEndInPlace({}); });
    // What an earlier version left open of the program's folders, said in the log.
    CommonUtils::closeProgramFolders(closedFolders);
    // From here on SIGTERM, SIGINT and SIGHUP quit as at any time, once the
    // start is done: ending it midway would leave what it was writing half
    // written.
    QuitOnSignal quitOnSignal;
    NV_ASSERT_CAT(lcAppMain(), instance->isPrimary(), "App already started");
    const auto installerLock = std::make_shared<Platform::FlockInstallerLock>(dataFolder, runtimeFolder);
    if (installerLock->isHeld()) {
        qCWarning(lcAppMain) << "Cannot start application while the installer is active";
        refuseStart(QStringLiteral("Tavrin cannot start while its installer runs. Start it again once the "
                                   "installer has ended."));
        return 1;
    }
    qCInfo(lcAppMain).noquote().nospace() << "App started v" << CommonUtils::applicationVersion().toString();
    if (!displayPreparation.isEmpty())
        qCInfo(lcAppMain).noquote() << displayPreparation;
    if (!display->unheld().isEmpty())
        qCWarning(lcAppMain).noquote() << "The display's end is not held:" << display->unheld();
    // One entry for the start and the settings page, so that something
    // foreign at its place is told once.
    const auto autostart = std::make_shared<Platform::XdgAutostartEntry>(QCoreApplication::applicationName());
    // Before the first window: every window of the program draws the same way.
    applySceneGraphChoice(chooseSceneGraph(Platform::DriRenderNodes(), QProcessEnvironment::systemEnvironment()));

    // Gone before the window is made: it is not made over the dead connection.
    if (display->isGone())
        endInPlace(0, "The display went during the start: Tavrin ends");

    App::Environment environment;
    environment.arguments = QCoreApplication::arguments();
    if (minimize && !start.minimize) {
        qCInfo(lcAppMain) << "Started by the session manager's restore: in the tray, as the login entry starts it";
        environment.arguments.append(QStringLiteral("--minimize"));
    }
    environment.emulatedSetups = emulated;
    environment.singleInstance = instance.get();
    environment.installerLock = installerLock;
    environment.autostart = autostart;
    // A login starts the shipped program, never a build that trusts a
    // test's servers: that one neither makes nor follows the entry, and its
    // switch names the shipped program beside it.
    environment.makeAutostartEntry = build == Build::Shipped;
    environment.autostartProgram = build == Build::Shipped
                                       ? QCoreApplication::applicationFilePath()
                                       : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tavrin"));
    environment.logsRefusal = logging->refusal();
    App::CompositionRoot root(std::move(environment));
    // A signal's quit waits for a firmware installation under way.
    quitOnSignal.setQuit([&root] { root.quitControl().requestQuit(QuitControl::Reason::Signal); });
    // The display gone: the window with it, the rest of the quit as on a
    // signal.
    QObject::connect(display.get(), &Platform::IDisplayConnection::gone, &root, &CompositionRoot::onDisplayGone);
    // Without a display no window can come for a later start: it waits for
    // this one's end and runs itself on its own.
    QObject::connect(&root.quitControl(), &QuitControl::endsWithoutDisplayChanged, instance.get(),
                     &Platform::ISingleInstance::setEndingWithoutDisplay);
    // A quit asked for before the event loop ran was lost there.
    if (quitOnSignal.requested())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    else if (display->isGone())
        QTimer::singleShot(0, &root, &CompositionRoot::onDisplayGone);
    endTheStartWhenTheWindowStands(root);
    const int status = QApplication::exec();
    if (!display->isGone())
        return status;
    // The window went with the display: its teardown, and the application
    // object's, would talk to the dead connection or wait for a thread of
    // the platform held at its end. The quit's writes are done; the process
    // ends here.
    endInPlace(status, "The display is gone: Tavrin ends without the window's teardown");
    return status;
}

} // namespace App
