#include "ui/qmlutils/ResourceFont.h"

#include "foundation/Logging.h"

#include <QFontDatabase>
#include <QHash>
#include <QResource>

NV_LOGGING_CATEGORY(lcResourceFont, "ui.resource_font")

namespace Ui {

int ResourceFont::fontId(const QString &path)
{
    // The font database belongs to the GUI thread.
    static QHash<QString, int> added;
    const auto known = added.constFind(path);
    if (known != added.cend())
        return *known;
    int id = -1;
    const QResource resource(path);
    if (path.startsWith(QLatin1Char(':')) && resource.isValid()
        && resource.compressionAlgorithm() == QResource::NoCompression) {
        id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
        qCDebug(lcResourceFont) << "Font" << path << "added over the resource's own bytes";
    } else {
        // A compressed resource or a file: read into memory of its own.
        id = QFontDatabase::addApplicationFont(path);
        qCDebug(lcResourceFont) << "Font" << path << "read into memory";
    }
    if (id < 0)
        qCWarning(lcResourceFont) << "Cannot add the font" << path;
    added.insert(path, id);
    return id;
}

void ResourceFont::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    QString path;
    if (source.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + source.path();
    else if (source.isLocalFile())
        path = source.toLocalFile();
    const int id = path.isEmpty() ? -1 : fontId(path);
    const QString name = id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    if (name != m_name) {
        m_name = name;
        emit nameChanged();
    }
    const Status status = path.isEmpty() && source.isEmpty() ? Null : (id < 0 ? Error : Ready);
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
}

} // namespace Ui
