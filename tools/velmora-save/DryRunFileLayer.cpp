/*
 * Imitates changes to a folder in memory: reads fall through to the real layer until a path is
 * written, moved or deleted here, and nothing goes back to disk. In files_ an entry with content
 * is a file and an empty one marks a deletion; folders_ holds the folders made here. Calls that
 * create, move or delete files first check the folder, and growth is checked against the free
 * space, with errors worded like the system's. versions_ numbers the changed files in place of
 * inodes, and addedBytes_ keeps the balance of blocks taken and freed.
 */
#include "DryRunFileLayer.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/savefile/FileError.h"

namespace {

// Folder paths are compared as strings, so "a/b/" and "a/b" must become one key. A lone "/" is
// kept.
std::string withoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// Collects what would be written and hands it to the layer when closed.
class DryRunFile : public engine::WritableFile {
public:
    DryRunFile(DryRunFileLayer& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
    ~DryRunFile() override {
        if (!closed_) fs_.store(path_, content_);
    }
    void write(engine::ByteView data) override {
        content_.insert(content_.end(), data.begin(), data.end());
        // Stored after every write, so a full disk shows at the write that exceeds it, and readers
        // see the content so far.
        fs_.store(path_, content_);
    }
    void sync() override {}
    void close() override {
        // Set before store, which can throw: the destructor then does not try a second time.
        closed_ = true;
        fs_.store(path_, content_);
    }

private:
    DryRunFileLayer& fs_;
    std::string path_;
    engine::Bytes content_;
    bool closed_ = false;
};

// Disk space a file of `bytes` takes, in whole blocks of `block`.
int64_t blocksOf(int64_t bytes, int64_t block) { return block <= 0 ? bytes : (bytes + block - 1) / block * block; }

int64_t fileSystemBlock(const std::string& path) {
    struct statvfs st {};
    // The fallback serves paths statvfs cannot query, such as a folder that exists only in memory.
    return ::statvfs(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.f_frsize) : 4096;
}

}  // namespace

bool DryRunFileLayer::exists(const std::string& path) {
    // An entry here decides alone, even when it marks a deletion; the disk may still hold the old
    // file.
    if (auto it = files_.find(path); it != files_.end()) return it->second.has_value();
    return !isDirectory(path) && real_.exists(path);
}

bool DryRunFileLayer::isDirectory(const std::string& path) {
    const std::string p = withoutTrailingSlash(path);
    if (folders_.count(p)) return true;
    // A deletion mark does not settle the question, so it falls through to the disk.
    if (auto it = files_.find(p); it != files_.end() && it->second) return false;
    return real_.isDirectory(p);
}

uint64_t DryRunFileLayer::size(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) {
        if (!it->second) throw engine::FileError("cannot stat " + path + ": No such file or directory");
        return it->second->size();
    }
    return real_.size(path);
}

engine::Bytes DryRunFileLayer::read(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) {
        if (!it->second) throw engine::FileError("cannot open " + path + ": No such file or directory");
        return *it->second;
    }
    return real_.read(path);
}

int64_t DryRunFileLayer::realSize(const std::string& path) {
    // The size as seen through this layer, with an absent file counted as 0 so that callers can
    // subtract it.
    if (auto it = files_.find(path); it != files_.end()) return it->second ? static_cast<int64_t>(it->second->size()) : 0;
    return real_.exists(path) ? static_cast<int64_t>(real_.size(path)) : 0;
}

void DryRunFileLayer::requireWritableFolder(const std::string& dir, const std::string& what) {
    const std::string d = withoutTrailingSlash(dir);
    // A folder made here needs no further test: its parent passed this one when it was created.
    if (folders_.count(d)) return;
    if (!real_.isDirectory(d)) throw engine::FileError(what + ": No such file or directory");
    // The same test the kernel makes for a new entry (a read-only mount, a
    // folder without write permission for this user).
    if (::access(d.c_str(), W_OK | X_OK) != 0) throw engine::FileError(what + ": " + std::strerror(errno));
}

void DryRunFileLayer::requireNoFolderAt(const std::string& path, const std::string& what) {
    if (isDirectory(path)) throw engine::FileError(what + ": Is a directory");
}

void DryRunFileLayer::requireSpace(int64_t moreBytes, const std::string& path) {
    // Shrinking or deleting cannot fail for lack of room; it gives blocks back to the balance.
    if (moreBytes <= 0) {
        addedBytes_ += moreBytes;
        return;
    }
    // The target folder may exist only in memory, so the nearest real folder above it is asked for
    // free space.
    std::string probe = engine::parentFolder(path);
    while (!real_.isDirectory(probe) && probe != "/" && probe != ".") probe = engine::parentFolder(probe);
    struct statvfs st {};
    if (::statvfs(probe.c_str(), &st) == 0) {
        const int64_t free = static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
        // The whole balance counts, not just this step: with 8192 bytes free and 4096 already
        // taken, another 8192 makes 12288 and throws, leaving the balance as it was.
        if (addedBytes_ + moreBytes > free) throw engine::FileError("cannot write " + path + ": No space left on device");
    }
    addedBytes_ += moreBytes;
}

void DryRunFileLayer::store(const std::string& path, engine::Bytes content) {
    const int64_t block = fileSystemBlock(engine::parentFolder(path));
    // Only the difference in whole blocks is charged. With blocks of 4096, growing from 100 to
    // 5000 bytes goes from 4096 to 8192 and costs 4096. This comes before files_ changes, so a
    // refused store keeps the old content.
    const int64_t before = blocksOf(realSize(path), block);
    const int64_t after = blocksOf(static_cast<int64_t>(content.size()), block);
    requireSpace(after - before, path);
    files_[path] = std::move(content);
    versions_[path] = ++lastVersion_;
}

std::unique_ptr<engine::WritableFile> DryRunFileLayer::openForWrite(const std::string& path) {
    requireWritableFolder(engine::parentFolder(path), "cannot create " + path);
    requireNoFolderAt(path, "cannot create " + path);
    // Opening truncates: the old content is gone even if nothing is ever written.
    store(path, engine::Bytes());
    return std::make_unique<DryRunFile>(*this, path);
}

void DryRunFileLayer::rename(const std::string& from, const std::string& to) {
    requireWritableFolder(engine::parentFolder(to), "cannot move " + from + " to " + to);
    requireNoFolderAt(to, "cannot move " + from + " to " + to);
    if (!exists(from)) throw engine::FileError("cannot move " + from + ": No such file or directory");
    // The content is copied into memory because the source may so far exist only on disk.
    engine::Bytes content = read(from);
    const int64_t block = fileSystemBlock(engine::parentFolder(to));
    // A move takes no new room, so only the blocks of an overwritten target are given back. They
    // must be counted before the target's entry is replaced.
    requireSpace(-blocksOf(realSize(to), block), to);
    files_[to] = std::move(content);
    files_[from] = std::nullopt;
    versions_[to] = ++lastVersion_;
}

// The new name receives a copy of the content, so later writes under one name do not show under
// the other. Unlike rename, it refuses an existing target.
void DryRunFileLayer::link(const std::string& existing, const std::string& newPath) {
    requireWritableFolder(engine::parentFolder(newPath), "cannot link " + existing + " as " + newPath);
    requireNoFolderAt(newPath, "cannot link " + existing + " as " + newPath);
    if (!exists(existing)) throw engine::FileError("cannot link " + existing + ": No such file or directory");
    if (exists(newPath)) throw engine::FileError("cannot link " + existing + " as " + newPath + ": File exists");
    // The real layer's rule: only an owner-only real file of one name (a
    // file made in memory here is a new such file).
    if (files_.find(existing) == files_.end()) {
        struct stat st {};
        // lstat does not follow a symbolic link, so a link fails the regular-file test. Mode 0600
        // passes, while 0644 leaves 044 under the mask and is refused.
        if (::lstat(existing.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || (st.st_mode & 077) != 0)
            throw engine::FileLinkUnsupportedError("cannot link " + existing + ": not an owner-only file of one name");
    }
    // A second name takes no room.
    files_[newPath] = read(existing);
    versions_[newPath] = ++lastVersion_;
}

std::optional<engine::FileIdentity> DryRunFileLayer::identify(const std::string& path, size_t headBytes) {
    auto it = files_.find(path);
    // A path untouched here keeps its real identity; a folder has none.
    if (it == files_.end()) return isDirectory(path) ? std::nullopt : real_.identify(path, headBytes);
    if (!it->second) return std::nullopt;
    engine::FileIdentity id;
    // The version number stands in for the inode, so a file stored again differs even with equal
    // size and head.
    id.inode = versions_[path];
    id.size = it->second->size();
    id.head.assign(it->second->begin(),
                   it->second->begin() + static_cast<std::ptrdiff_t>(std::min(headBytes, it->second->size())));
    return id;
}

void DryRunFileLayer::remove(const std::string& path) {
    requireWritableFolder(engine::parentFolder(path), "cannot delete " + path);
    if (!exists(path)) throw engine::FileError("cannot delete " + path + ": No such file or directory");
    requireSpace(-blocksOf(realSize(path), fileSystemBlock(engine::parentFolder(path))), path);
    // Marked instead of erased: without the entry, the file still on disk would show through
    // again.
    files_[path] = std::nullopt;
}

void DryRunFileLayer::removeDirectory(const std::string& dir) { folders_.erase(withoutTrailingSlash(dir)); }

void DryRunFileLayer::syncDirectory(const std::string&) {}

std::vector<std::string> DryRunFileLayer::list(const std::string& dir) {
    const std::string d = withoutTrailingSlash(dir);
    std::set<std::string> names;
    if (real_.isDirectory(d))
        for (const auto& n : real_.list(d)) names.insert(n);
    // Changes are laid over the real names: with a and b on disk, a deleted and c stored here, the
    // result is b and c. The set also sorts them and drops duplicates.
    for (const auto& [path, content] : files_) {
        if (engine::parentFolder(path) != d) continue;
        if (content)
            names.insert(engine::fileNameOf(path));
        else
            names.erase(engine::fileNameOf(path));
    }
    for (const auto& f : folders_)
        if (engine::parentFolder(f) == d) names.insert(engine::fileNameOf(f));
    return {names.begin(), names.end()};
}

void DryRunFileLayer::createDirectories(const std::string& dir) {
    const std::string d = withoutTrailingSlash(dir);
    if (d.empty() || isDirectory(d)) return;
    const std::string parent = engine::parentFolder(d);
    // Parents come first, because the check below needs the parent to exist. With only a on disk,
    // "a/b/c" adds a/b and then a/b/c.
    if (parent != d && parent != "." && parent != "/") createDirectories(parent);
    if (exists(d)) throw engine::FileError("cannot create folder " + d + ": a file is in the way");
    requireWritableFolder(parent, "cannot create folder " + d);
    folders_.insert(d);
}
