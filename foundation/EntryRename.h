#pragma once

// Renames within the user's folders that must not replace what lies at the
// new name, and exchanges of two names at one stroke: renameat2 with its
// flags, where the file system has them. NFS, eCryptfs and FUSE file
// systems without rename2 refuse every flag (EINVAL) even to a free name;
// there each keeps its promise another way, or fails with why.
namespace CommonUtils {

// `from` of the folder `fromAt` renamed to `to` of `toAt`, never over an
// entry there: 0, or -1 with errno (EEXIST where `to` is taken). Without
// the flag, a hard link to `to` and the removal of `from`; where links are
// refused (a folder, another user's file under protected hard links, a
// file system without them), `to` is reserved by an entry made now, which
// the rename then takes the place of.
int renameNoReplace(int fromAt, const char *from, int toAt, const char *to);

// `first` and `second` of the folder `at` exchanged at one stroke: 0, or -1
// with errno; EINVAL or ENOSYS where the file system has no exchange, which
// nothing else does at one stroke: the caller takes another way.
int exchangeEntries(int at, const char *first, const char *second);

// The file system refused a flag of renameat2's as unknown to it.
bool isFlagRefused(int error);

} // namespace CommonUtils
