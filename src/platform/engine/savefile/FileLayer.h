#pragma once
// The few file operations the save-file library needs. Everything the library
// (and the code built on it) does to files goes through FileLayer::current(),
// so tests can put a simulated file system underneath. Failures throw FileError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileStamp.h"
#include "engine/crypto/Bytes.h"

namespace engine {

class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual void write(ByteView data) = 0;
    // Flushes the written data to stable storage.
    virtual void sync() = 0;
    virtual void close() = 0;
};

// What tells one version of a file from another without reading all of it:
// its stamp (the file system's identity of the file, its size, the times its
// content and its entry last changed) and its first bytes. A file replaced by
// a rename has another inode; one rewritten in place has other times or, when
// the clock's step is too coarse to tell, other first bytes (an encrypted
// save starts with a fresh random IV at every write).
struct FileIdentity : FileStamp {
    Bytes head;
    bool operator==(const FileIdentity&) const = default;
};

class FileLayer {
public:
    virtual ~FileLayer() = default;

    // True for an existing regular file.
    virtual bool exists(const std::string& path) = 0;
    virtual bool isDirectory(const std::string& path) = 0;
    virtual uint64_t size(const std::string& path) = 0;
    virtual Bytes read(const std::string& path) = 0;
    // Puts a new, empty file readable by the owner only at `path`. Whatever was
    // there (a file, a hard or symbolic link, a pipe) is unlinked first, so a
    // write never reaches another file through a planted link. A folder at
    // `path` is an error.
    virtual std::unique_ptr<WritableFile> openForWrite(const std::string& path) = 0;
    // Moves `from` onto `to`, replacing `to` in one step when it exists.
    // Throws FileReplaceUnsupportedError when `to` exists and the file system
    // cannot replace it.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    // Gives the regular file `existing` the further name `newPath` (a hard
    // link; `newPath` must not exist). Only a file that has no other name and
    // is the owner's only is linked, never a symbolic link, so the new name is
    // one of two names of the program's own private file. Throws FileLinkUnsupportedError when the file
    // system or the platform refuses links, or the file is not such a file:
    // the caller copies instead.
    virtual void link(const std::string& existing, const std::string& newPath) = 0;
    // The identity of the regular file at `path` with its first `headBytes`
    // bytes (fewer when it is shorter); nullopt when there is none.
    virtual std::optional<FileIdentity> identify(const std::string& path, size_t headBytes) = 0;
    virtual void remove(const std::string& path) = 0;
    // Removes an empty folder.
    virtual void removeDirectory(const std::string& dir) = 0;
    // Makes the folder's entries (creations, renames, removals) durable.
    virtual void syncDirectory(const std::string& dir) = 0;
    // Names (not paths) of the entries of a folder, sorted.
    virtual std::vector<std::string> list(const std::string& dir) = 0;
    // Creates the folder and any missing parents (owner only).
    virtual void createDirectories(const std::string& dir) = 0;

    // The layer in use: the real file system unless a test replaced it.
    static FileLayer& current();
    // nullptr restores the real file system. The caller keeps ownership.
    static void setCurrent(FileLayer* layer);
};

// Puts a layer in place for the lifetime of the object (tests).
class ScopedFileLayer {
public:
    explicit ScopedFileLayer(FileLayer& layer);
    ~ScopedFileLayer();
    ScopedFileLayer(const ScopedFileLayer&) = delete;
    ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;

private:
    FileLayer* previous_;
};

// The folder part of a path ("." when there is none).
std::string parentFolder(const std::string& path);
// The last component of a path.
std::string fileNameOf(const std::string& path);

// Writes `data` to `path` (created or truncated) and syncs it before returning.
void writeFileDurably(FileLayer& fs, const std::string& path, ByteView data);
// Copies `from` over `to`; the copy and its folder entry are synced before
// returning. When the copy fails, what was written of it is removed again (a
// full disk keeps no empty or partial copies) and the error is rethrown.
void copyFileDurably(FileLayer& fs, const std::string& from, const std::string& to);
// Removes `path` if it is there, ignoring errors (clean-up on a failure path).
void removeQuietly(FileLayer& fs, const std::string& path) noexcept;

}  // namespace engine
