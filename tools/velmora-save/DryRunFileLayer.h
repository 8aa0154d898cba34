#pragma once
// A file layer that lets the game's own start-up run on a real data folder
// without changing it: reads see the real files, writes, renames and removals
// land in memory. Every change is first checked against the real folder the
// way the real file system would refuse it (a read-only or missing folder, a
// folder in the way, a full disk), so the start-up fails here where it would
// fail for real, and `velmora-save check` predicts exactly what the next
// start does.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/savefile/PosixFileLayer.h"

class DryRunFileLayer : public engine::FileLayer {
public:
    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    uint64_t size(const std::string& path) override;
    engine::Bytes read(const std::string& path) override;
    std::unique_ptr<engine::WritableFile> openForWrite(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void link(const std::string& existing, const std::string& newPath) override;
    std::optional<engine::FileIdentity> identify(const std::string& path, size_t headBytes) override;
    void remove(const std::string& path) override;
    void removeDirectory(const std::string& dir) override;
    void syncDirectory(const std::string& dir) override;
    std::vector<std::string> list(const std::string& dir) override;
    void createDirectories(const std::string& dir) override;

    // Called by the files it hands out: the bytes a write would add.
    void store(const std::string& path, engine::Bytes content);

private:
    // Throws the FileError the real system would give for changing an entry of `dir`.
    void requireWritableFolder(const std::string& dir, const std::string& what);
    // Throws when `path` names a real folder (that no removal in memory hid).
    void requireNoFolderAt(const std::string& path, const std::string& what);
    // Bytes the changes so far add to the disk, against what it has free.
    void requireSpace(int64_t moreBytes, const std::string& path);
    int64_t realSize(const std::string& path);

    engine::PosixFileLayer real_;
    // Path -> content, or nullopt for a file removed in memory.
    std::map<std::string, std::optional<engine::Bytes>> files_;
    std::set<std::string> folders_;
    // Files in memory count as new inodes: a number per version of a path.
    std::map<std::string, uint64_t> versions_;
    uint64_t lastVersion_ = 0;
    int64_t addedBytes_ = 0;
};
