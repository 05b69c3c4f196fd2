#include "ui/qmlutils/FolderModel.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace Ui {

namespace {

// Only the GUI thread's dialogs reach it.
QHash<QString, QUrl> &lastFolders()
{
    static QHash<QString, QUrl> folders;
    return folders;
}

QString localFolder(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    const QString path = QDir::cleanPath(url.toLocalFile());
    return QFileInfo(path).isDir() && QDir::isAbsolutePath(path) ? path : QString();
}

} // namespace

FolderModel::FolderModel() : m_folder(QDir::homePath()) {}

FolderModel::~FolderModel() = default;

int FolderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FolderModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QFileInfo &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FileNameRole:
        return entry.fileName();
    case FileUrlRole:
        return QUrl::fromLocalFile(entry.absoluteFilePath());
    case IsFolderRole:
        return entry.isDir();
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderModel::roleNames() const
{
    return {{FileNameRole, "fileName"}, {FileUrlRole, "fileUrl"}, {IsFolderRole, "isFolder"}};
}

QUrl FolderModel::folder() const
{
    return QUrl::fromLocalFile(m_folder);
}

void FolderModel::setFolder(const QUrl &folder)
{
    const QString path = localFolder(folder);
    if (path.isEmpty() || path == m_folder)
        return;
    m_folder = path;
    if (m_listed)
        refresh();
    emit folderChanged();
}

QUrl FolderModel::parentFolder() const
{
    QDir parent(m_folder);
    return parent.cdUp() ? QUrl::fromLocalFile(parent.absolutePath()) : QUrl();
}

QString FolderModel::folderPath() const
{
    return QDir::toNativeSeparators(m_folder);
}

QUrl FolderModel::homeFolder() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

QStringList FolderModel::nameFilters() const
{
    return m_nameFilters;
}

void FolderModel::setNameFilters(const QStringList &filters)
{
    if (filters == m_nameFilters)
        return;
    m_nameFilters = filters;
    if (m_listed)
        refresh();
    emit nameFiltersChanged();
}

bool FolderModel::showFiles() const
{
    return m_showFiles;
}

void FolderModel::setShowFiles(bool show)
{
    if (show == m_showFiles)
        return;
    m_showFiles = show;
    if (m_listed)
        refresh();
    emit showFilesChanged();
}

int FolderModel::count() const
{
    return int(m_entries.size());
}

QString FolderModel::fileNameAt(int row) const
{
    return data(index(row), FileNameRole).toString();
}

QUrl FolderModel::fileUrlAt(int row) const
{
    return data(index(row), FileUrlRole).toUrl();
}

bool FolderModel::isFolderAt(int row) const
{
    return data(index(row), IsFolderRole).toBool();
}

QUrl FolderModel::resolve(const QString &typed) const
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    QString path;
    if (text == u'~')
        path = QDir::homePath();
    else if (text.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + text.mid(1);
    else if (QDir::isAbsolutePath(text))
        path = text;
    else
        path = m_folder + u'/' + text;
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

FolderModel::PathKind FolderModel::kindOf(const QUrl &url) const
{
    if (!url.isLocalFile())
        return NoFolder;
    const QFileInfo info(url.toLocalFile());
    if (info.isDir())
        return Folder;
    if (info.exists() || info.isSymLink())
        return File;
    return QFileInfo(info.absolutePath()).isDir() ? Absent : NoFolder;
}

QStringList FolderModel::patternsOf(const QStringList &filters) const
{
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    QStringList patterns;
    for (const QString &filter : filters) {
        const QRegularExpressionMatch match = inParentheses.match(filter);
        const QString list = match.hasMatch() ? match.captured(1) : filter;
        patterns.append(list.split(u' ', Qt::SkipEmptyParts));
    }
    return patterns;
}

void FolderModel::refresh()
{
    QDir dir(m_folder);
    QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot;
    if (m_showFiles)
        filters |= QDir::Files;
    // Name filters leave folders alone: QDir applies them only to files
    // with AllDirs.
    dir.setNameFilters(m_nameFilters);
    const QList<QFileInfo> entries =
            dir.entryInfoList(filters, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    const int before = int(m_entries.size());
    m_listed = true;
    beginResetModel();
    m_entries = entries;
    endResetModel();
    if (before != m_entries.size())
        emit countChanged();
}

QUrl FolderModel::lastFolder(const QString &kind) const
{
    return lastFolders().value(kind);
}

void FolderModel::rememberFolder(const QString &kind, const QUrl &folder)
{
    if (!kind.isEmpty() && folder.isLocalFile())
        lastFolders().insert(kind, folder);
}

} // namespace Ui
