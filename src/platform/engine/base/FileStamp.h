#pragma once
// What tells one version of a file from another without reading it: the file
// system's identity of the file, its size and the times its content and its
// entry last changed. A file replaced by a rename has another inode; one
// rewritten in place has other times, as long as the rewrite falls in a later
// tick of the file system's clock (see settled()).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;

    // The stamp of a regular file; nullopt when there is none at `file`.
    static std::optional<FileStamp> of(const std::filesystem::path& file);
    // The same for a file open as descriptor `fd`.
    static std::optional<FileStamp> ofOpenFile(int fd);
    // Nanoseconds of the clock file times are taken from (the real-time clock).
    static int64_t nowNs();
    // The file's times lie clearly before `readNs` (when its content was
    // read): a later rewrite is bound to change them. File systems stamp
    // times from a coarse clock, so a rewrite in the same tick as the read
    // may keep both times; a stamp that is not settled tells nothing about
    // such a rewrite and the content must be compared instead.
    bool settled(int64_t readNs) const;
};

// The whole content of a file, read at once; nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file);

}  // namespace engine
