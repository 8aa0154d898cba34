/*
 * Keeps no state between calls, so the order is up to the caller: syncing a written file covers
 * its bytes, while its name in the folder needs syncDirectory on the parent afterwards.
 */
#pragma once
// FileLayer over the POSIX file system (open/write/fsync/rename/unlink).
#include "engine/savefile/FileLayer.h"

namespace engine {

class PosixFileLayer : public FileLayer {
public:
    // Save files hold a player's progress: no other local user reads them.
    static constexpr unsigned kOwnerOnlyFileMode = 0600;
    // The owner's execute bit is needed as well, because a folder cannot be entered without it.
    static constexpr unsigned kOwnerOnlyFolderMode = 0700;

    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    uint64_t size(const std::string& path) override;
    Bytes read(const std::string& path) override;
    std::unique_ptr<WritableFile> openForWrite(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void link(const std::string& existing, const std::string& newPath) override;
    // A missing path gives nullopt, other open failures throw. The head is cut to the file's size:
    // asking for 4096 bytes of a 100-byte file yields 100.
    std::optional<FileIdentity> identify(const std::string& path, size_t headBytes) override;
    void remove(const std::string& path) override;
    void removeDirectory(const std::string& dir) override;
    void syncDirectory(const std::string& dir) override;
    std::vector<std::string> list(const std::string& dir) override;
    void createDirectories(const std::string& dir) override;
};

}  // namespace engine
