#include "engine/savefile/PosixFileLayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/savefile/FileError.h"

namespace engine {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + " " + path + ": " + std::strerror(err));
}

class PosixWritableFile : public WritableFile {
public:
    PosixWritableFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    void write(ByteView data) override {
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("cannot write", path_, errno);
            }
            done += static_cast<size_t>(n);
        }
    }
    void sync() override {
        if (::fsync(fd_) != 0) fail("cannot sync", path_, errno);
    }
    void close() override {
        int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0) fail("cannot close", path_, errno);
    }

private:
    int fd_;
    std::string path_;
};

}  // namespace

bool PosixFileLayer::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileLayer::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint64_t PosixFileLayer::size(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) fail("cannot stat", path, errno);
    return static_cast<uint64_t>(st.st_size);
}

Bytes PosixFileLayer::read(const std::string& path) {
    // O_NONBLOCK: a pipe planted in place of a file must not hang the open;
    // only regular files are read (a device could never end).
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail("cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError("cannot read " + path + ": not a regular file");
    }
    Bytes out;
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            fail("cannot read", path, err);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::unique_ptr<WritableFile> PosixFileLayer::openForWrite(const std::string& path) {
    // Whatever is at the path goes first: truncating in place would write
    // through a symbolic or hard link planted there (onto a file outside the
    // data folder), and O_EXCL | O_NOFOLLOW then refuses anything that
    // appears in between instead of following it.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) fail("cannot create", path, EISDIR);
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("cannot replace", path, errno);
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFileMode);
    if (fd < 0) fail("cannot create", path, errno);
    return std::make_unique<PosixWritableFile>(fd, path);
}

void PosixFileLayer::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    int err = errno;
    if ((err == ENOTSUP || err == ENOSYS || err == EEXIST) && exists(to) && exists(from))
        throw FileReplaceUnsupportedError("cannot move " + from + " onto existing " + to + ": " + std::strerror(err));
    fail("cannot move " + from + " to", to, err);
}

void PosixFileLayer::link(const std::string& existing, const std::string& newPath) {
    struct stat st {};
    if (::lstat(existing.c_str(), &st) != 0) fail("cannot link", existing, errno);
    // The new name has the file's mode: only a file that is the owner's only
    // is linked (a copy is made owner-only).
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || (st.st_mode & 077) != 0)
        throw FileLinkUnsupportedError("cannot link " + existing + ": not an owner-only file of one name");
    if (::link(existing.c_str(), newPath.c_str()) == 0) return;
    const int err = errno;
    // A file system without links (FAT, some FUSE folders) says EPERM or
    // ENOTSUP; Android's app sandbox may deny links with EACCES. A folder that
    // is really not writable then fails the caller's copy with its own error.
    if (err == EPERM || err == EACCES || err == ENOTSUP || err == ENOSYS || err == EMLINK ||
        err == EXDEV)
        throw FileLinkUnsupportedError("cannot link " + existing + " as " + newPath + ": " + std::strerror(err));
    fail("cannot link " + existing + " as", newPath, err);
}

std::optional<FileIdentity> PosixFileLayer::identify(const std::string& path, size_t headBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        fail("cannot open", path, errno);
    }
    const std::optional<FileStamp> stamp = FileStamp::ofOpenFile(fd);
    if (!stamp) {
        ::close(fd);
        return std::nullopt;
    }
    FileIdentity id{*stamp, {}};
    id.head.resize(std::min<uint64_t>(headBytes, id.size));
    size_t done = 0;
    while (done < id.head.size()) {
        ssize_t n = ::pread(fd, id.head.data() + done, id.head.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            fail("cannot read", path, err);
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return id;
}

void PosixFileLayer::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) fail("cannot delete", path, errno);
}

void PosixFileLayer::removeDirectory(const std::string& dir) {
    if (::rmdir(dir.c_str()) != 0) fail("cannot delete folder", dir, errno);
}

void PosixFileLayer::syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("cannot open folder", dir, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems do not support syncing a folder; nothing more can be done there.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) fail("cannot sync folder", dir, err);
}

std::vector<std::string> PosixFileLayer::list(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) fail("cannot list", dir, errno);
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

void PosixFileLayer::createDirectories(const std::string& path) {
    // "a/b/" is "a/b": created (and its parent synced) once.
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty() || isDirectory(dir)) return;
    std::string parent = parentFolder(dir);
    if (parent != dir && parent != "." && parent != "/") createDirectories(parent);
    if (::mkdir(dir.c_str(), kOwnerOnlyFolderMode) != 0 && errno != EEXIST) fail("cannot create folder", dir, errno);
    if (!isDirectory(dir)) throw FileError("cannot create folder " + dir + ": a file is in the way");
    syncDirectory(parent);
}

}  // namespace engine
