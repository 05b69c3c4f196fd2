#include "ui/qmlutils/FolderModel.h"

#include "foundation/FutureUtils.h"
#include "ui/qmlutils/FolderReader.h"

#include <QCollator>
#include <QDir>
#include <QHash>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <numeric>
#include <utility>

namespace Ui {

namespace {

// Entries read on the GUI thread before the rest goes to a worker: a few
// hundred take well under a frame.
constexpr int ReadAtOnce = 256;
// Entries between two looks at a cancelled listing.
constexpr int ReadBetweenChecks = 1024;
// Rows one step of the GUI thread adds to the view.
constexpr int RowsPerSlice = 2000;

FolderModel::ReaderFactory &readerFactory()
{
    static FolderModel::ReaderFactory factory;
    return factory;
}

std::unique_ptr<FolderReader> makeReader()
{
    if (const FolderModel::ReaderFactory &factory = readerFactory())
        return factory();
    return std::make_unique<SystemFolderReader>();
}

// Which entries a listing keeps: as QDir lists with AllDirs | Files and
// name filters, which leave folders alone. Sockets, devices and dangling
// links are no files here.
class EntryFilter
{
public:
    EntryFilter(const QStringList &patterns, bool showFiles) : m_showFiles(showFiles)
    {
        for (const QString &pattern : patterns)
            m_patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                                 QRegularExpression::CaseInsensitiveOption));
    }

    // The row `entry` makes, if it is one.
    std::optional<FolderModel::Entry> admit(const QFileInfo &entry) const
    {
        if (entry.isHidden())
            return std::nullopt;
        const QString name = entry.fileName();
        if (entry.isDir())
            return FolderModel::Entry {name, true};
        if (!m_showFiles || !entry.isFile())
            return std::nullopt;
        if (!m_patterns.isEmpty()
            && std::none_of(m_patterns.cbegin(), m_patterns.cend(),
                            [&](const QRegularExpression &pattern) { return pattern.match(name).hasMatch(); }))
            return std::nullopt;
        return FolderModel::Entry {name, false};
    }

private:
    QList<QRegularExpression> m_patterns;
    bool m_showFiles;
};

// Reads at most `limit` entries into `rows`; true once the folder has no
// more.
bool readInto(FolderReader &reader, const EntryFilter &filter, QList<FolderModel::Entry> &rows, int limit)
{
    for (int read = 0; read < limit; ++read) {
        const std::optional<QFileInfo> entry = reader.next();
        if (!entry)
            return true;
        if (std::optional<FolderModel::Entry> row = filter.admit(*entry))
            rows.append(std::move(*row));
    }
    return false;
}

// Folders first, each group by name in the user's language whatever the
// case, as QDir sorts with DirsFirst | Name | IgnoreCase | LocaleAware; the
// keys are made once each, not at every comparison. Keys of the C locale
// keep the case, hence the lower-case names.
void sortRows(QList<FolderModel::Entry> &rows)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const FolderModel::Entry &row : std::as_const(rows))
        keys.append(collator.sortKey(row.name.toLower()));
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (rows.at(a).isFolder != rows.at(b).isFolder)
            return rows.at(a).isFolder;
        const int byKey = keys.at(a).compare(keys.at(b));
        if (byKey != 0)
            return byKey < 0;
        // Names the collation takes for one keep one order.
        return rows.at(a).name < rows.at(b).name;
    });
    QList<FolderModel::Entry> sorted;
    sorted.reserve(rows.size());
    for (const qsizetype at : std::as_const(order))
        sorted.append(std::move(rows[at]));
    rows = std::move(sorted);
}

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

FolderModel::~FolderModel()
{
    m_reading.cancel();
}

void FolderModel::setReaderFactory(ReaderFactory factory)
{
    readerFactory() = std::move(factory);
}

int FolderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FolderModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FileNameRole:
        return entry.name;
    case FileUrlRole:
        return QUrl::fromLocalFile(m_folder.endsWith(u'/') ? m_folder + entry.name : m_folder + u'/' + entry.name);
    case IsFolderRole:
        return entry.isFolder;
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
    // Rows are there once listed, and go with a new listing at once.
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

bool FolderModel::listing() const
{
    return m_listing;
}

bool FolderModel::readable() const
{
    return m_readable;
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
    // Blanks are part of a name: a file may begin or end with one.
    const QString &text = typed;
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

bool FolderModel::canRead(const QUrl &folder) const
{
    const QString path = localFolder(folder);
    return !path.isEmpty() && makeReader()->open(path);
}

void FolderModel::refresh()
{
    m_listed = true;
    ++m_generation;
    m_reading.cancel();
    m_reading = {};
    m_incoming.clear();
    m_shownIncoming = 0;
    std::shared_ptr<FolderReader> reader = makeReader();
    if (!reader->open(m_folder)) {
        show({}, false);
        setListing(false);
        return;
    }
    const EntryFilter filter(m_nameFilters, m_showFiles);
    QList<Entry> rows;
    if (readInto(*reader, filter, rows, ReadAtOnce)) {
        sortRows(rows);
        show(std::move(rows), true);
        setListing(false);
        return;
    }
    // The rows come once the whole folder is read and sorted: in their
    // places from the first.
    show({}, true);
    setListing(true);
    m_reading = QtConcurrent::run(QThreadPool::globalInstance(),
                                  [reader, filter, rows = std::move(rows)](QPromise<QList<Entry>> &promise) mutable {
                                      while (!readInto(*reader, filter, rows, ReadBetweenChecks)) {
                                          if (promise.isCanceled())
                                              return;
                                      }
                                      sortRows(rows);
                                      promise.addResult(std::move(rows));
                                  });
    (void)FutureUtils::then(m_reading, this, [this, generation = m_generation](QList<Entry> sorted) {
        if (generation != m_generation)
            return;
        m_incoming = std::move(sorted);
        appendSlice(generation);
    });
}

void FolderModel::refreshAt(const QUrl &folder)
{
    const QString path = localFolder(folder);
    const bool moved = !path.isEmpty() && path != m_folder;
    if (moved)
        m_folder = path;
    refresh();
    if (moved)
        emit folderChanged();
}

void FolderModel::show(QList<Entry> entries, bool readable)
{
    const int before = int(m_entries.size());
    if (before > 0 || !entries.isEmpty()) {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    }
    if (before != m_entries.size())
        emit countChanged();
    if (readable != m_readable) {
        m_readable = readable;
        emit readableChanged();
    }
}

// One slice of the sorted rows per step, the next step after the events
// that came meanwhile: the window draws and takes input between slices.
void FolderModel::appendSlice(quint64 generation)
{
    if (generation != m_generation)
        return;
    const qsizetype slice = std::min<qsizetype>(RowsPerSlice, m_incoming.size() - m_shownIncoming);
    if (slice > 0) {
        beginInsertRows({}, int(m_entries.size()), int(m_entries.size() + slice - 1));
        m_entries.append(m_incoming.sliced(m_shownIncoming, slice));
        m_shownIncoming += slice;
        endInsertRows();
        emit countChanged();
    }
    if (m_shownIncoming < m_incoming.size()) {
        QTimer::singleShot(0, this, [this, generation] { appendSlice(generation); });
        return;
    }
    m_incoming.clear();
    m_shownIncoming = 0;
    setListing(false);
}

void FolderModel::setListing(bool listing)
{
    if (listing == m_listing)
        return;
    m_listing = listing;
    emit listingChanged();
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
