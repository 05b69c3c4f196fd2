#include "app/CompositionRoot.h"
#include "app/QuitOnSignal.h"
#include "devices/abstraction/DeviceController.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/list/DevicesList.h"
#include "foundation/AppVersion.h"
#include "foundation/Logging.h"
#include "foundation/UserSpaceLogger.h"
#include "services/assets/PictureSource.h"
#include "translations/Translations.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImageReader>
#include <QElapsedTimer>
#include <QSettings>
#include <QTranslator>

#include <memory>

NV_LOGGING_CATEGORY(lcApp, "app")

namespace {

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

QString emulateHelp()
{
    QStringList models;
    for (const QString &name : EmulatedProtocolEnumerator::setupNames())
        models.append(QStringLiteral("%1 (%2)").arg(name, EmulatedProtocolEnumerator::describe(name)));
    return QStringLiteral("Plug in emulated devices, separated by commas: ") + models.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char *argv[])
{
    // A GUI application: the desktop's opener of files and addresses needs one.
    QGuiApplication app(argc, argv);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    // Settings live in one INI file (CommonUtils::settingsFilePath).
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Once for the whole process, before any thread decodes a picture.
    QImageReader::setAllocationLimit(AssetsStorage::kImageAllocationLimitMiB);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minimize(QStringLiteral("minimize"), QStringLiteral("Start with the windows hidden."));
    const QCommandLineOption emulate(QStringLiteral("emulate"), emulateHelp(), QStringLiteral("models"));
    parser.addOption(minimize);
    parser.addOption(emulate);
    parser.process(app);
    QStringList emulated;
    for (const QString &value : parser.values(emulate))
        emulated.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
    for (const QString &name : std::as_const(emulated)) {
        if (!EmulatedProtocolEnumerator::setupNames().contains(name)) {
            fprintf(stderr, "Unknown emulated model \"%s\". %s\n", qPrintable(name), qPrintable(emulateHelp()));
            return 1;
        }
    }

    const NvCore::LoggerInstallation logging = NvCore::installUserSpaceLogger(loggerOptions());
    qCInfo(lcApp).noquote() << "App started v" << CommonUtils::applicationVersion().toString();

    QTranslator translator;
    const QLocale locale = Translations::preferredLocale(QSettings().value(QStringLiteral("language")).toString());
    if (Translations::loadCatalogue(translator, locale))
        QCoreApplication::installTranslator(&translator);
    else
        qCInfo(lcApp) << "No catalogue for" << locale.name();

    auto root = std::make_unique<CompositionRoot>(CompositionRoot::Options{emulated, {}, nullptr, nullptr});
    DevicesList *devices = root->devices();
    QObject::connect(devices, &DevicesList::deviceAdded, &app,
                     [](const DeviceControllerPtr &device) { qCInfo(lcApp) << "Device added" << device; });
    QObject::connect(devices, &DevicesList::deviceInitialized, &app, [&](const DeviceControllerPtr &device) {
        qCInfo(lcApp).noquote() << "Device initialized" << device << device->protocol()->status()
                                << (device->protocol()->isEmulated() ? "emulated" : "") << "after"
                                << sinceStart.elapsed() << "ms";
    });
    QObject::connect(devices, &DevicesList::deviceRemoved, &app,
                     [](const DeviceControllerPtr &device) { qCInfo(lcApp) << "Device removed" << device; });

    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        qCInfo(lcApp) << "Application is about to quit.";
        root->quit();
    });

    const QuitOnSignal quitOnSignal;
    root->start();
    const int result = QCoreApplication::exec();
    // The services go in the reverse order of their making.
    root.reset();
    return result;
}
