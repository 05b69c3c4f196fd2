// A file system for the tests: a folder passed through FUSE that refuses
// renameat2's flags with EINVAL, even to a free name, as NFS, eCryptfs and
// FUSE file systems without rename2 (sshfs and many others) do; given
// "nolinks" it refuses hard links too, as some of those do.
//   norename2 <folder> [nolinks] <FUSE options> <mount point>
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

static int base = -1;
static int linksRefused = 0;

// A path of the mount as one of the folder passed through.
static const char *below(const char *path)
{
    return path[1] ? path + 1 : ".";
}

static int told(int result)
{
    return result < 0 ? -errno : 0;
}

static void *start(struct fuse_conn_info *connection, struct fuse_config *config)
{
    (void)connection;
    // The folder's own inode numbers, and nothing kept: each look sees the
    // folder as it is now.
    config->use_ino = 1;
    config->attr_timeout = 0;
    config->entry_timeout = 0;
    config->negative_timeout = 0;
    return NULL;
}

static int getAttributes(const char *path, struct stat *status, struct fuse_file_info *file)
{
    if (file)
        return told(fstat((int)file->fh, status));
    return told(fstatat(base, below(path), status, AT_SYMLINK_NOFOLLOW));
}

static int readLink(const char *path, char *target, size_t size)
{
    const ssize_t length = readlinkat(base, below(path), target, size - 1);
    if (length < 0)
        return -errno;
    target[length] = 0;
    return 0;
}

static int makeNode(const char *path, mode_t mode, dev_t device)
{
    return told(mknodat(base, below(path), mode, device));
}

static int makeFolder(const char *path, mode_t mode)
{
    return told(mkdirat(base, below(path), mode));
}

static int removeFile(const char *path)
{
    return told(unlinkat(base, below(path), 0));
}

static int removeFolder(const char *path)
{
    return told(unlinkat(base, below(path), AT_REMOVEDIR));
}

static int makeLink(const char *target, const char *path)
{
    return told(symlinkat(target, base, below(path)));
}

static int renameEntry(const char *from, const char *to, unsigned int flags)
{
    if (flags != 0)
        return -EINVAL;
    return told(renameat(base, below(from), base, below(to)));
}

static int hardLink(const char *from, const char *to)
{
    if (linksRefused)
        return -EPERM;
    return told(linkat(base, below(from), base, below(to), 0));
}

static int changeMode(const char *path, mode_t mode, struct fuse_file_info *file)
{
    if (file)
        return told(fchmod((int)file->fh, mode));
    return told(fchmodat(base, below(path), mode, 0));
}

static int changeOwner(const char *path, uid_t user, gid_t group, struct fuse_file_info *file)
{
    if (file)
        return told(fchown((int)file->fh, user, group));
    return told(fchownat(base, below(path), user, group, AT_SYMLINK_NOFOLLOW));
}

static int truncateFile(const char *path, off_t size, struct fuse_file_info *file)
{
    if (file)
        return told(ftruncate((int)file->fh, size));
    const int opened = openat(base, below(path), O_WRONLY | O_CLOEXEC);
    if (opened < 0)
        return -errno;
    const int result = told(ftruncate(opened, size));
    close(opened);
    return result;
}

static int setTimes(const char *path, const struct timespec times[2], struct fuse_file_info *file)
{
    if (file)
        return told(futimens((int)file->fh, times));
    return told(utimensat(base, below(path), times, AT_SYMLINK_NOFOLLOW));
}

static int openFile(const char *path, struct fuse_file_info *file)
{
    const int opened = openat(base, below(path), file->flags | O_CLOEXEC);
    if (opened < 0)
        return -errno;
    file->fh = (uint64_t)opened;
    return 0;
}

static int createFile(const char *path, mode_t mode, struct fuse_file_info *file)
{
    const int opened = openat(base, below(path), file->flags | O_CREAT | O_CLOEXEC, mode);
    if (opened < 0)
        return -errno;
    file->fh = (uint64_t)opened;
    return 0;
}

static int readFile(const char *path, char *bytes, size_t size, off_t offset, struct fuse_file_info *file)
{
    (void)path;
    const ssize_t read = pread((int)file->fh, bytes, size, offset);
    return read < 0 ? -errno : (int)read;
}

static int writeFile(const char *path, const char *bytes, size_t size, off_t offset, struct fuse_file_info *file)
{
    (void)path;
    const ssize_t written = pwrite((int)file->fh, bytes, size, offset);
    return written < 0 ? -errno : (int)written;
}

static int fileSystemStatus(const char *path, struct statvfs *status)
{
    (void)path;
    return told(fstatvfs(base, status));
}

static int releaseFile(const char *path, struct fuse_file_info *file)
{
    (void)path;
    close((int)file->fh);
    return 0;
}

static int syncFile(const char *path, int dataOnly, struct fuse_file_info *file)
{
    (void)path;
    return told(dataOnly ? fdatasync((int)file->fh) : fsync((int)file->fh));
}

static int listFolder(const char *path, void *listing, fuse_fill_dir_t fill, off_t offset,
                      struct fuse_file_info *file, enum fuse_readdir_flags flags)
{
    (void)offset;
    (void)file;
    (void)flags;
    const int opened = openat(base, below(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return -errno;
    DIR *folder = fdopendir(opened);
    if (!folder) {
        close(opened);
        return -errno;
    }
    for (struct dirent *entry = readdir(folder); entry; entry = readdir(folder)) {
        struct stat status;
        memset(&status, 0, sizeof status);
        status.st_ino = entry->d_ino;
        status.st_mode = DTTOIF(entry->d_type);
        if (fill(listing, entry->d_name, &status, 0, 0))
            break;
    }
    closedir(folder);
    return 0;
}

int main(int argc, char *argv[])
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s <folder> [nolinks] <FUSE options> <mount point>\n", argv[0]);
        return 2;
    }
    base = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (base < 0) {
        perror(argv[1]);
        return 2;
    }
    int first = 2;
    if (strcmp(argv[2], "nolinks") == 0) {
        linksRefused = 1;
        first = 3;
    }
    // The modes asked for, as a local file system takes them.
    umask(0);
    struct fuse_operations operations;
    memset(&operations, 0, sizeof operations);
    operations.init = start;
    operations.getattr = getAttributes;
    operations.readlink = readLink;
    operations.mknod = makeNode;
    operations.mkdir = makeFolder;
    operations.unlink = removeFile;
    operations.rmdir = removeFolder;
    operations.symlink = makeLink;
    operations.rename = renameEntry;
    operations.link = hardLink;
    operations.chmod = changeMode;
    operations.chown = changeOwner;
    operations.truncate = truncateFile;
    operations.utimens = setTimes;
    operations.open = openFile;
    operations.create = createFile;
    operations.read = readFile;
    operations.write = writeFile;
    operations.statfs = fileSystemStatus;
    operations.release = releaseFile;
    operations.fsync = syncFile;
    operations.readdir = listFolder;
    argv[first - 1] = argv[0];
    return fuse_main(argc - first + 1, argv + first - 1, &operations, NULL);
}
