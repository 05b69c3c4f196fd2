#pragma once

#include <QAbstractListModel>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Ui {

// One local folder as the file dialog lists it: its sub-folders, then the
// files that match the name filters, each group by name whatever the case;
// hidden entries are left out. Nothing is read before the first refresh();
// from then on the listing is read at once whenever the folder or the
// filters change, so a view shows it from its first frame.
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

    // A row's entry; empty and false out of range.
    Q_INVOKABLE QString fileNameAt(int row) const;
    Q_INVOKABLE QUrl fileUrlAt(int row) const;
    Q_INVOKABLE bool isFolderAt(int row) const;
    // The local file that typed text names: an absolute path as it stands,
    // "~" and "~/…" below the home folder, anything else below the shown
    // folder; "." and ".." resolved. Empty for blank text.
    Q_INVOKABLE QUrl resolve(const QString &typed) const;
    Q_INVOKABLE Ui::FolderModel::PathKind kindOf(const QUrl &url) const;
    // The patterns of dialog filters such as "Images (*.png *.jpg)"; a
    // filter without parentheses is taken as patterns itself.
    Q_INVOKABLE QStringList patternsOf(const QStringList &filters) const;
    // Reads the folder again.
    Q_INVOKABLE void refresh();
    // The folder a kind of file was last taken from in this run, shared by
    // every dialog of the program; empty while there is none.
    Q_INVOKABLE QUrl lastFolder(const QString &kind) const;
    Q_INVOKABLE void rememberFolder(const QString &kind, const QUrl &folder);

signals:
    void folderChanged();
    void nameFiltersChanged();
    void showFilesChanged();
    void countChanged();

private:
    QString m_folder;
    QStringList m_nameFilters;
    bool m_showFiles = true;
    QList<QFileInfo> m_entries;
    bool m_listed = false;
};

} // namespace Ui
