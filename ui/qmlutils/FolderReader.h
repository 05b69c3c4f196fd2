#pragma once

#include <QDirIterator>
#include <QFileInfo>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {

// Reads the entries of one folder, in the order the system gives them:
// every entry, hidden and special ones too, but "." and "..". One reader
// is used by one thread at a time, not always the one that opened it.
class FolderReader
{
public:
    virtual ~FolderReader();

    // False when the folder cannot be read, which an empty folder can.
    [[nodiscard]] virtual bool open(const QString &path) = 0;
    // The next entry; none at the end.
    [[nodiscard]] virtual std::optional<QFileInfo> next() = 0;
};

// The file system's.
class SystemFolderReader : public FolderReader
{
public:
    [[nodiscard]] bool open(const QString &path) override;
    [[nodiscard]] std::optional<QFileInfo> next() override;

private:
    std::unique_ptr<QDirIterator> m_entries;
};

} // namespace Ui
