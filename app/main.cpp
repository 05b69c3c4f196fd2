#include "devices/manifest/ManifestStorage.h"
#include "foundation/Logging.h"
#include "foundation/UserSpaceLogger.h"
#include "translations/Translations.h"

#include <QCoreApplication>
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    // Settings live in one INI file (CommonUtils::settingsFilePath).
    QSettings::setDefaultFormat(QSettings::IniFormat);

    const NvCore::LoggerInstallation logging = NvCore::installUserSpaceLogger(loggerOptions());
    qCInfo(lcApp) << "App started v" << "1.1.2";

    QTranslator translator;
    const QLocale locale = Translations::preferredLocale(QSettings().value(QStringLiteral("language")).toString());
    if (Translations::loadCatalogue(translator, locale))
        QCoreApplication::installTranslator(&translator);
    else
        qCInfo(lcApp) << "No catalogue for" << locale.name();

    const auto manifests = std::make_shared<const DeviceManifest::ManifestStorage>();
    for (const DeviceManifest::Manifest &manifest : manifests->manifests())
        qCInfo(lcApp) << "Device manifest" << manifest.id() << manifest.modelName();
    return 0;
}
