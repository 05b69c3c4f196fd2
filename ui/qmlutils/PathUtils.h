#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace Ui {

// Between file paths and URLs, for local files and for the program's
// resources (paths starting with ":/", URLs of the scheme "qrc").
class PathUtils : public QObject
{
    Q_OBJECT

public:
    PathUtils();
    ~PathUtils() override;

    // A resource path gives a "qrc" URL, any other path a local-file URL.
    Q_INVOKABLE QUrl toUrl(const QString &filePath) const;
    // The absolute path of a local-file or resource URL; empty for a URL
    // of any other scheme, which names no file here.
    Q_INVOKABLE QString fromUrl(const QUrl &url) const;
    Q_INVOKABLE QString fileName(const QUrl &url) const;
    Q_INVOKABLE bool fileExists(const QUrl &url) const;
};

} // namespace Ui
