#pragma once

#include "foundation/RegularFile.h"

#include <QString>

#include <memory>
#include <optional>

class QFile;

namespace CommonUtils {
class OwnFolder;
}

namespace AssetsStorage {

// The folders the program keeps pictures in (the asset stores', the banner
// cache's), each with the folder its keeper last judged the user's own
// there (OwnFolder.h), for whatever reads those pictures again, the views
// above all: a picture in one is read through that folder, never through
// its path, which may lead elsewhere by then (a folder above it left open
// to others, as an earlier version left the data and cache folders, and
// another user's link or folder put in its place). Any thread.
class KeptFolders
{
public:
    // `path` is a folder of kept pictures from now on. `judged`, where
    // given and the user's own, is the one its pictures are read through
    // for as long as its keeper holds it.
    static void keep(const QString &path, const std::shared_ptr<const CommonUtils::OwnFolder> &judged = {});

    // Where `path` names a file of a folder of kept pictures: that file
    // opened into `file` as readOwnFile reads it (the user's own regular
    // file, without blocking), through the folder judged, or judged now
    // where its keeper holds none. Nullopt where it lies in no such folder.
    [[nodiscard]] static std::optional<CommonUtils::RegularFileRead> open(const QString &path, qint64 maxSize,
                                                                          QFile &file);
};

} // namespace AssetsStorage
