#pragma once

#include <QAbstractListModel>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace Ui {

class FolderReader;

// One local folder as the file dialog lists it: its sub-folders, then the
// files that match the name filters, each group by name whatever the case;
// hidden entries are left out. Nothing is read before the first refresh();
// from then on the listing is read afresh whenever the folder or the
// filters change. A small folder is listed at once, so a view shows it from
// its first frame; a larger one is read and sorted on a worker thread and
// its rows come in slices, each a short step of the GUI thread.
// It also tells what a typed path names, read against the shown folder.
class FolderModel : public QAbstractListModel
{
    Q_OBJECT
    // A local folder; a URL that names none is refused and the last stays.
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged FINAL)
    // The folder above, empty at the root.
    Q_PROPERTY(QUrl parentFolder READ parentFolder NOTIFY folderChanged FINAL)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY folderChanged FINAL)
    Q_PROPERTY(QUrl homeFolder READ homeFolder CONSTANT FINAL)
    // Patterns such as "*.png"; none lists every file.
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged FINAL)
    Q_PROPERTY(bool showFiles READ showFiles WRITE setShowFiles NOTIFY showFilesChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // True while rows of the folder are still to come.
    Q_PROPERTY(bool listing READ listing NOTIFY listingChanged FINAL)
    // False when the shown folder could not be read at the last listing.
    Q_PROPERTY(bool readable READ readable NOTIFY readableChanged FINAL)

public:
    enum Roles {
        FileNameRole = Qt::UserRole + 1,
        FileUrlRole,
        IsFolderRole,
    };

    // What a path names.
    enum PathKind {
        Folder,      // an existing folder
        File,        // an existing entry that is no folder
        Absent,      // nothing yet, in an existing folder
        NoFolder,    // its folder is missing or no folder
    };
    Q_ENUM(PathKind)

    FolderModel();
    ~FolderModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QUrl folder() const;
    void setFolder(const QUrl &folder);
    [[nodiscard]] QUrl parentFolder() const;
    [[nodiscard]] QString folderPath() const;
    [[nodiscard]] QUrl homeFolder() const;
    [[nodiscard]] QStringList nameFilters() const;
    void setNameFilters(const QStringList &filters);
    [[nodiscard]] bool showFiles() const;
    void setShowFiles(bool show);
    [[nodiscard]] int count() const;
    [[nodiscard]] bool listing() const;
    [[nodiscard]] bool readable() const;

    // A row's entry; empty and false out of range.
    Q_INVOKABLE QString fileNameAt(int row) const;
    Q_INVOKABLE QUrl fileUrlAt(int row) const;
    Q_INVOKABLE bool isFolderAt(int row) const;
    // The local file that typed text names: an absolute path as it stands,
    // "~" and "~/…" below the home folder, anything else below the shown
    // folder; "." and ".." resolved. Blanks are part of a name. Empty for
    // empty text.
    Q_INVOKABLE QUrl resolve(const QString &typed) const;
    Q_INVOKABLE Ui::FolderModel::PathKind kindOf(const QUrl &url) const;
    // The patterns of dialog filters such as "Images (*.png *.jpg)"; a
    // filter without parentheses is taken as patterns itself.
    Q_INVOKABLE QStringList patternsOf(const QStringList &filters) const;
    // Whether a folder's entries can be read now.
    Q_INVOKABLE bool canRead(const QUrl &folder) const;
    // Reads the folder again.
    Q_INVOKABLE void refresh();
    // Shows `folder` read afresh, once, whether it is the shown one or not;
    // one that names no folder reads the shown one again.
    Q_INVOKABLE void refreshAt(const QUrl &folder);
    // The folder a kind of file was last taken from in this run, shared by
    // every dialog of the program; empty while there is none.
    Q_INVOKABLE QUrl lastFolder(const QString &kind) const;
    Q_INVOKABLE void rememberFolder(const QString &kind, const QUrl &folder);

    // How every model of the process reads folders from now on; null puts
    // the file system back. For tests.
    using ReaderFactory = std::function<std::unique_ptr<FolderReader>()>;
    static void setReaderFactory(ReaderFactory factory);

    struct Entry
    {
        QString name;
        bool isFolder = false;
    };

signals:
    void folderChanged();
    void nameFiltersChanged();
    void showFilesChanged();
    void countChanged();
    void listingChanged();
    void readableChanged();

private:
    void show(QList<Entry> entries, bool readable);
    void appendSlice(quint64 generation);
    void setListing(bool listing);

    QString m_folder;
    QStringList m_nameFilters;
    bool m_showFiles = true;
    QList<Entry> m_entries;
    bool m_listed = false;
    bool m_listing = false;
    bool m_readable = true;
    // Counts the listings begun, so that rows of one left behind are dropped.
    quint64 m_generation = 0;
    QFuture<QList<Entry>> m_reading;
    // Sorted rows not shown yet.
    QList<Entry> m_incoming;
    qsizetype m_shownIncoming = 0;
};

} // namespace Ui
