#pragma once
// An in-memory file system that can lose power. Writes since a file's last
// sync live only in memory; creations, renames and removals since the last
// folder sync likewise. When power fails, each unsynced write is kept, dropped
// or has its bytes overwritten with garbage, and only a prefix (in order) of
// the unsynced folder changes survives; a rename is never half done. Names
// are links to inodes as on POSIX: a hard link shares one, a rename of one
// name onto another name of the same inode does nothing.
#include <map>
#include <optional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/savefile/FileLayer.h"

// Thrown by the sync at which power fails. Deliberately not a std::exception,
// so that no error guard of the code under test can swallow it.
struct PowerLoss {};

class SimulatedFileLayer : public engine::FileLayer {
public:
    // Power fails when the n-th sync (1-based; file and folder syncs) is called. 0: never.
    void failAtSync(int n) { failAt_ = n; }
    int syncCount() const { return syncs_; }
    // Power fails at the n-th change (1-based), before it is done: a file
    // opened for writing, a write, a sync, a rename, a link, a removal. 0: never.
    void failAtChange(int n) { failAtChange_ = n; }
    int changeCount() const { return changes_; }
    // Syncs that report success but make nothing durable (a lying disk).
    void setSyncsIgnored(bool ignored) { ignoreSyncs_ = ignored; }
    // A file system that cannot rename onto an existing file.
    void setReplaceUnsupported(bool unsupported) { replaceUnsupported_ = unsupported; }
    // A file system (or a sandbox) that refuses hard links.
    void setLinkUnsupported(bool unsupported) { linkUnsupported_ = unsupported; }
    // Files opened for writing so far.
    int writeCount() const { return writes_; }
    // Turns the file system into what a restart after the power failure finds.
    void losePower(std::mt19937& rng);
    // Path -> content of every file as the program sees it now.
    std::map<std::string, engine::Bytes> snapshot() const;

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

    struct Write {
        bool truncate;
        uint64_t offset;
        engine::Bytes data;
    };
    struct Inode {
        uint64_t id = 0;
        // Bumped at every write and every change of its names (mtime and ctime).
        uint64_t version = 0;
        engine::Bytes visible;
        engine::Bytes durable;
        std::vector<Write> pending;
    };
    void syncFile(Inode& inode);
    // Counts one change; power fails here when it is the one asked for.
    void countChange();

private:
    struct FolderChange {
        enum Kind { Create, Link, Rename, Remove } kind;
        std::string name;
        std::string to;
        std::shared_ptr<Inode> inode;
    };
    void countSync();
    std::shared_ptr<Inode> newInode();
    int namesOf(const Inode* inode) const;

    std::map<std::string, std::shared_ptr<Inode>> files_;
    std::map<std::string, std::shared_ptr<Inode>> durableFiles_;
    std::vector<FolderChange> pendingChanges_;
    std::set<std::string> folders_{"/"};
    int syncs_ = 0;
    int failAt_ = 0;
    int changes_ = 0;
    int failAtChange_ = 0;
    bool ignoreSyncs_ = false;
    bool replaceUnsupported_ = false;
    bool linkUnsupported_ = false;
    int writes_ = 0;
    uint64_t lastInode_ = 0;
};
