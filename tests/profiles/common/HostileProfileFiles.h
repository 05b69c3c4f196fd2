#pragma once

// The hostile profile files of the committed fuzzing corpus, and the good
// ones beside them, as a test places them in a profiles folder before the
// program starts. Needs PROFILE_CORPUS, the corpus folder of the document
// fuzz target.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <sys/stat.h>

namespace ProfileTest {

inline QByteArray corpusFile(const QString &name)
{
    QFile file(QStringLiteral(PROFILE_CORPUS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing corpus file %s", qPrintable(name));
    return file.readAll();
}

// The bytes of a file, or the target of a link.
inline QByteArray contentOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return info.symLinkTarget().toUtf8();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool placeFile(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.absoluteFilePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct HostileFile
{
    QString file;   // its name in the profiles folder
    QString reason; // what its refusal line says after the file name
};

// The corpus's hostile documents, by file name.
inline QList<HostileFile> hostileDocuments()
{
    return {
        {QStringLiteral("hostile-backref-class.tvprofile"), QStringLiteral("Pointer back-reference to object 5 ")},
        {QStringLiteral("hostile-backref-property.tvprofile"), QStringLiteral("Pointer back-reference to object 1 ")},
        {QStringLiteral("hostile-backref-missing.tvprofile"), QStringLiteral("Pointer back-reference to object 12345 ")},
        {QStringLiteral("hostile-long-number.tvprofile"), QStringLiteral("Number 1.0000000000000000000001e-340 beyond")},
        {QStringLiteral("hostile-deep.tvprofile"), QStringLiteral("Nested deeper than 64 levels")},
        {QStringLiteral("hostile-nan.tvprofile"), QStringLiteral("NaN or Infinity")},
        {QStringLiteral("hostile-infinity.tvprofile"), QStringLiteral("NaN or Infinity")},
    };
}

// Places the hostile documents, a document nested a million levels deep,
// and two files that cannot be read, root included: a link to a kernel
// setting without read permission, and one to the unmapped start of the
// reader's own memory. Returns what each is refused with.
inline QList<HostileFile> placeHostileFiles(const QDir &folder)
{
    QList<HostileFile> placed;
    for (const HostileFile &hostile : hostileDocuments()) {
        if (placeFile(folder, hostile.file, corpusFile(hostile.file)))
            placed.append(hostile);
    }
    const QString deep = QStringLiteral("deep-million.tvprofile");
    if (placeFile(folder, deep, QByteArray(1'000'000, '[') + QByteArray(1'000'000, ']')))
        placed.append({deep, QStringLiteral("Nested deeper than 64 levels")});
    const QString setting = QStringLiteral("/proc/sys/vm/compact_memory");
    if (QFileInfo::exists(setting) && QFile::link(setting, folder.absoluteFilePath(QStringLiteral("unopenable.tvprofile"))))
        placed.append({QStringLiteral("unopenable.tvprofile"), QStringLiteral("cannot open the file: ")});
    if (QFile::link(QStringLiteral("/proc/self/mem"), folder.absoluteFilePath(QStringLiteral("unreadable.tvprofile"))))
        placed.append({QStringLiteral("unreadable.tvprofile"), QStringLiteral("cannot read the file: ")});
    return placed;
}

// What is no profile document at all, under a profile's name: a link to a
// device that never ends, a FIFO nobody writes to and a link to it, and a
// sparse file of 2 GB; each is refused unread with its reason. A folder under
// a profile's name is placed too: it is not listed, so it has no line.
inline QList<HostileFile> placeNoDocuments(const QDir &folder)
{
    QList<HostileFile> placed;
    if (QFile::link(QStringLiteral("/dev/zero"), folder.absoluteFilePath(QStringLiteral("zero.tvprofile"))))
        placed.append({QStringLiteral("zero.tvprofile"), QStringLiteral("it is not a regular file")});
    if (::mkfifo(QFile::encodeName(folder.absoluteFilePath(QStringLiteral("fifo.tvprofile"))).constData(), 0600) == 0) {
        placed.append({QStringLiteral("fifo.tvprofile"), QStringLiteral("it is not a regular file")});
        if (QFile::link(folder.absoluteFilePath(QStringLiteral("fifo.tvprofile")),
                        folder.absoluteFilePath(QStringLiteral("fifo-link.tvprofile"))))
            placed.append({QStringLiteral("fifo-link.tvprofile"), QStringLiteral("it is not a regular file")});
    }
    QFile sparse(folder.absoluteFilePath(QStringLiteral("sparse.tvprofile")));
    if (sparse.open(QIODevice::WriteOnly) && sparse.resize(2ll * 1024 * 1024 * 1024))
        placed.append({QStringLiteral("sparse.tvprofile"), QStringLiteral("larger than ")});
    if (folder.mkpath(QStringLiteral("folder.tvprofile")))
        placed.append({QStringLiteral("folder.tvprofile"), QString()});
    return placed;
}

struct GoodFiles
{
    QString fullId;   // braced
    QString fullFile; // the full profile, named after its id
    QString oldFile;  // an older copy with the same id under another name
    QByteArray oldBytes;
};

// The corpus's full profile under its own name, an older copy of it named
// "Old copy" under another name, and the example profile.
inline GoodFiles placeGoodFiles(const QDir &folder)
{
    GoodFiles good;
    const QByteArray full = corpusFile(QStringLiteral("full.tvprofile"));
    good.fullId = QJsonDocument::fromJson(full).object().value(u"data").toObject().value(u"id").toString();
    good.fullFile = QUuid::fromString(good.fullId).toString(QUuid::WithoutBraces) + QStringLiteral(".tvprofile");
    good.oldFile = QStringLiteral("0-backup.tvprofile");
    good.oldBytes = QByteArray(full).replace("\"name\": \"Full\"", "\"name\": \"Old copy\"");
    if (!placeFile(folder, good.fullFile, full) || !placeFile(folder, good.oldFile, good.oldBytes)
        || !placeFile(folder, QStringLiteral("example.tvprofile"), corpusFile(QStringLiteral("example.tvprofile"))))
        qFatal("cannot place the good profile files");
    return good;
}

// The warning of the start that finds both files of the full profile.
inline QString duplicateLine(const GoodFiles &good)
{
    return QStringLiteral("Profile %1 is in both \"%2\" (\"Full\") and \"%3\" (\"Old copy\") - kept the first, skipped the second")
            .arg(good.fullId, good.fullFile, good.oldFile);
}

} // namespace ProfileTest
