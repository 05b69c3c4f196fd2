#pragma once

// An export's target as a user other than root meets it: a folder of that
// user's, writable or not, with a file of a mode there or none. Root writes
// any folder, so the export itself runs as that user (AnotherUser::answerAs).

#include "common/AnotherUser.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace ExportTargets {

// What the export is to tell of its target.
enum class Told { Exported, FileReadOnly, FolderNotWritable };

// Columns fileMode (-1: no file there), folderMode and told.
inline void addRows()
{
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<Told>("told");
    QTest::newRow("read-only file, writable folder") << 0444 << 0755 << Told::FileReadOnly;
    QTest::newRow("file the user may not write, writable folder") << 0644 << 0755 << Told::FileReadOnly;
    QTest::newRow("writable file, read-only folder") << 0644 << 0555 << Told::FolderNotWritable;
    QTest::newRow("no file, read-only folder") << -1 << 0555 << Told::FolderNotWritable;
    // Another file name would not help: the folder is the cause.
    QTest::newRow("read-only file, read-only folder") << 0444 << 0555 << Told::FolderNotWritable;
    QTest::newRow("writable file, writable folder") << 0644 << 0755 << Told::Exported;
}

// The row's folder and file, the file holding `bytes`. Where this process
// is root the folder is the other user's, and so is a file of mode 0444; a
// file of mode 0644 stays root's, which that user may not write, except in
// the row that exports. Taken down writable again.
class Target
{
public:
    Target(int fileMode, int folderMode, Told told, const QByteArray &bytes)
    {
        const QString parent = AnotherUser::reachableParent();
        if (parent.isEmpty())
            return;
        m_folder = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/tst_exporttarget-XXXXXX"));
        if (!m_folder->isValid())
            return;
        m_path = m_folder->filePath(QStringLiteral("export.zip"));
        const bool root = ::geteuid() == 0;
        // A writable file the user may not write is another user's, which
        // only root makes.
        const bool theirs = fileMode == 0444 || told == Told::Exported;
        if (!root && fileMode >= 0 && (fileMode & 0200) && told == Told::FileReadOnly)
            return;
        bool made = true;
        if (fileMode >= 0) {
            QFile file(m_path);
            made = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
            file.close();
            made = made && (!root || !theirs || ::chown(QFile::encodeName(m_path).constData(), AnotherUser::kUid,
                                                        AnotherUser::kGid) == 0);
            made = made && ::chmod(QFile::encodeName(m_path).constData(), mode_t(fileMode)) == 0;
        }
        const QByteArray folder = QFile::encodeName(m_folder->path());
        made = made && (!root || ::chown(folder.constData(), AnotherUser::kUid, AnotherUser::kGid) == 0);
        m_ready = made && ::chmod(folder.constData(), mode_t(folderMode)) == 0;
    }

    ~Target()
    {
        if (m_folder)
            ::chmod(QFile::encodeName(m_folder->path()).constData(), 0700);
    }

    // Empty where the row cannot be made here: no folder within the user's
    // reach, or a file of another user's without root.
    [[nodiscard]] QString path() const { return m_ready ? m_path : QString(); }
    [[nodiscard]] QStringList entries() const
    {
        return QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    [[nodiscard]] QByteArray bytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    bool m_ready = false;
};

} // namespace ExportTargets

Q_DECLARE_METATYPE(ExportTargets::Told)
