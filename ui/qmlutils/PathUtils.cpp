#include "ui/qmlutils/PathUtils.h"

#include <QFile>
#include <QFileInfo>

namespace Ui {

namespace {

const QLatin1StringView resourceScheme("qrc");

// Local files and resources name a file; a URL without a scheme is a
// relative path.
bool namesFile(const QUrl &url)
{
    return url.isLocalFile() || url.scheme() == resourceScheme || url.scheme().isEmpty();
}

} // namespace

PathUtils::PathUtils() = default;

PathUtils::~PathUtils() = default;

QUrl PathUtils::toUrl(const QString &filePath) const
{
    if (filePath.startsWith(QLatin1StringView(":/")))
        return QUrl(QString(resourceScheme) + filePath, QUrl::TolerantMode);
    return QUrl::fromLocalFile(filePath);
}

QString PathUtils::fromUrl(const QUrl &url) const
{
    QString path;
    if (url.isLocalFile()) {
        path = url.toLocalFile();
    } else if (url.scheme() == resourceScheme) {
        const QString resource = url.path();
        path = resource.startsWith(u'/') ? u':' + resource : QStringLiteral(":/") + resource;
    } else if (url.scheme().isEmpty()) {
        path = url.path();
    } else {
        return {};
    }
    return QFileInfo(path).absoluteFilePath();
}

QString PathUtils::fileName(const QUrl &url) const
{
    if (!namesFile(url))
        return url.fileName();
    return QFileInfo(fromUrl(url)).fileName();
}

bool PathUtils::fileExists(const QUrl &url) const
{
    return namesFile(url) && QFile::exists(fromUrl(url));
}

} // namespace Ui
