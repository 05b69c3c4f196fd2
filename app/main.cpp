#include "foundation/Logging.h"

#include <QCoreApplication>

NV_LOGGING_CATEGORY(lcApp, "app")

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    qCInfo(lcApp) << "App started v" << "1.1.2";
    return 0;
}
