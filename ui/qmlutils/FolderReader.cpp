#include "ui/qmlutils/FolderReader.h"

#include <QDir>

namespace Ui {

FolderReader::~FolderReader() = default;

bool SystemFolderReader::open(const QString &path)
{
    // A folder that opens lists "." and ".." at least, which tells an
    // unreadable folder from an empty one.
    m_entries = std::make_unique<QDirIterator>(path, QDir::AllEntries | QDir::Hidden | QDir::System);
    if (m_entries->hasNext())
        return true;
    m_entries.reset();
    return false;
}

std::optional<QFileInfo> SystemFolderReader::next()
{
    while (m_entries && m_entries->hasNext()) {
        QFileInfo entry = m_entries->nextFileInfo();
        const QString name = entry.fileName();
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            return entry;
    }
    return std::nullopt;
}

} // namespace Ui
