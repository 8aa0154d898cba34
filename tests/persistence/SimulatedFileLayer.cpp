/*
 * Keeps two views of the file system: what the program sees now, and what is sure to survive a
 * power failure. Operations change the visible view at once and record the change as pending, per
 * inode for content and in one list for names. A sync copies visible to durable and empties the
 * matching pending list. losePower rebuilds both views from the durable one plus a random share of
 * the pending changes. Most mutating calls count themselves first, so a power failure strikes
 * before they change anything.
 */
#include "SimulatedFileLayer.h"

#include <algorithm>

#include "engine/savefile/FileError.h"

using engine::Bytes;

namespace {

// "/d/" and "/d" become the same key, while "/" alone is kept.
std::string withoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// Used for live writes and for the replay after a power failure. A write beyond the end fills the
// gap with zeros: 2 bytes at offset 5 on 3 bytes of content give size 7 with bytes 3 and 4 zero.
// This happens when an earlier write was dropped.
void applyWrite(Bytes& content, const SimulatedFileLayer::Write& w) {
    if (w.truncate) {
        content.clear();
        return;
    }
    if (content.size() < w.offset + w.data.size()) content.resize(w.offset + w.data.size());
    std::copy(w.data.begin(), w.data.end(), content.begin() + static_cast<std::ptrdiff_t>(w.offset));
}

// Holds the inode rather than the path, so an open file goes on writing to the same content after
// a rename or removal of its name.
class SimulatedFile : public engine::WritableFile {
public:
    SimulatedFile(SimulatedFileLayer& fs, std::shared_ptr<SimulatedFileLayer::Inode> inode)
        : fs_(fs), inode_(std::move(inode)) {}
    void write(engine::ByteView data) override {
        // Must come first: when it throws, neither the visible content nor the pending list has
        // the write.
        fs_.countChange();
        ++inode_->version;
        SimulatedFileLayer::Write w{false, offset_, Bytes(data.begin(), data.end())};
        applyWrite(inode_->visible, w);
        inode_->pending.push_back(std::move(w));
        offset_ += data.size();
    }
    void sync() override { fs_.syncFile(*inode_); }
    // Closing makes nothing durable; unsynced writes stay pending.
    void close() override {}

private:
    SimulatedFileLayer& fs_;
    std::shared_ptr<SimulatedFileLayer::Inode> inode_;
    uint64_t offset_ = 0;
};

}  // namespace

// Counts even when no failure is set. The test is for equality, so one setting fires at one
// change, not at those after it.
void SimulatedFileLayer::countChange() {
    ++changes_;
    if (failAtChange_ > 0 && changes_ == failAtChange_) throw PowerLoss{};
}

// A sync is numbered twice, as a change and as a sync. If it fails as a change, the sync count
// does not move.
void SimulatedFileLayer::countSync() {
    countChange();
    ++syncs_;
    if (failAt_ > 0 && syncs_ == failAt_) throw PowerLoss{};
}

void SimulatedFileLayer::syncFile(Inode& inode) {
    countSync();
    // An ignored sync is still counted above, but its writes stay pending and can be lost.
    if (ignoreSyncs_) return;
    inode.durable = inode.visible;
    inode.pending.clear();
}

// The folder argument is not used: one call makes the pending name changes of every folder
// durable. The copied map shares its inodes with files_, so unsynced file content stays unsynced.
void SimulatedFileLayer::syncDirectory(const std::string&) {
    countSync();
    if (ignoreSyncs_) return;
    durableFiles_ = files_;
    pendingChanges_.clear();
}

// Works in two passes: first the names that survive, then the content behind each. Folders are
// left as they are.
void SimulatedFileLayer::losePower(std::mt19937& rng) {
    std::map<std::string, std::shared_ptr<Inode>> dir = durableFiles_;
    // Both ends are included: with 3 pending changes, 0, 1, 2 or 3 of them survive, counted from
    // the oldest.
    size_t survive = std::uniform_int_distribution<size_t>(0, pendingChanges_.size())(rng);
    for (size_t i = 0; i < survive; ++i) {
        const auto& c = pendingChanges_[i];
        if (c.kind == FolderChange::Create || c.kind == FolderChange::Link) {
            dir[c.name] = c.inode;
        } else if (c.kind == FolderChange::Remove) {
            dir.erase(c.name);
        } else if (auto it = dir.find(c.name); it != dir.end()) {
            auto inode = it->second;
            dir.erase(it);
            // Takes over the target name in the same step, so a target holds either its old file
            // or the moved one.
            dir[c.to] = inode;
        }
    }
    // Names of one inode (hard links) stay names of one inode.
    std::map<const Inode*, std::shared_ptr<Inode>> survivors;
    std::uniform_int_distribution<int> fate(0, 2);  // kept, dropped, garbage
    std::uniform_int_distribution<int> byte(0, 255);
    std::map<std::string, std::shared_ptr<Inode>> fresh;
    for (const auto& [name, inode] : dir) {
        // The content's fate is rolled once per old inode; a second name of it finds the survivor
        // here and shares the same bytes.
        auto found = survivors.find(inode.get());
        if (found == survivors.end()) {
            Bytes content = inode->durable;
            // Copied by value, since garbage may overwrite the bytes. Replay starts from the
            // durable content and keeps the order of the writes.
            for (Write w : inode->pending) {
                int f = fate(rng);
                if (f == 1) continue;
                if (f == 2 && !w.truncate)
                    for (auto& b : w.data) b = static_cast<uint8_t>(byte(rng));
                applyWrite(content, w);
            }
            auto survivor = newInode();
            survivor->visible = content;
            survivor->durable = std::move(content);
            found = survivors.emplace(inode.get(), std::move(survivor)).first;
        }
        fresh[name] = found->second;
    }
    // What is left counts as durable, and both failure points are disarmed so that recovery can
    // run. The change and sync counters go on from where they were.
    files_ = fresh;
    durableFiles_ = fresh;
    pendingChanges_.clear();
    failAt_ = 0;
    failAtChange_ = 0;
}

std::map<std::string, Bytes> SimulatedFileLayer::snapshot() const {
    std::map<std::string, Bytes> out;
    for (const auto& [name, inode] : files_) out[name] = inode->visible;
    return out;
}

// True for files only; a folder at the path gives false.
bool SimulatedFileLayer::exists(const std::string& path) { return files_.count(path) > 0; }

bool SimulatedFileLayer::isDirectory(const std::string& path) {
    return folders_.count(withoutTrailingSlash(path)) > 0;
}

uint64_t SimulatedFileLayer::size(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) throw engine::FileError("cannot stat " + path + ": no such file");
    return it->second->visible.size();
}

Bytes SimulatedFileLayer::read(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) throw engine::FileError("cannot open " + path + ": no such file");
    return it->second->visible;
}

// Like the real layer, a write never reuses what is at the path: the old
// entry is removed and a new file created (two folder changes).
std::unique_ptr<engine::WritableFile> SimulatedFileLayer::openForWrite(const std::string& path) {
    // Counted before the checks, so a call refused below uses up a number as well.
    countChange();
    if (!isDirectory(engine::parentFolder(path))) throw engine::FileError("cannot create " + path + ": no folder");
    if (isDirectory(path)) throw engine::FileError("cannot create " + path + ": a folder is in the way");
    // The old inode may still be held by durableFiles_, so until the folder is synced a power
    // failure can bring the old file back.
    if (files_.erase(path)) pendingChanges_.push_back({FolderChange::Remove, path, "", nullptr});
    ++writes_;
    auto inode = newInode();
    files_[path] = inode;
    pendingChanges_.push_back({FolderChange::Create, path, "", inode});
    return std::make_unique<SimulatedFile>(*this, inode);
}

// Ids start at 1 and are not reused, not even after losePower, so a file created anew at the same
// path has another identity.
std::shared_ptr<SimulatedFileLayer::Inode> SimulatedFileLayer::newInode() {
    auto inode = std::make_shared<Inode>();
    inode->id = ++lastInode_;
    return inode;
}

int SimulatedFileLayer::namesOf(const Inode* inode) const {
    int n = 0;
    for (const auto& [name, other] : files_) n += other.get() == inode;
    return n;
}

void SimulatedFileLayer::link(const std::string& existing, const std::string& newPath) {
    countChange();
    if (linkUnsupported_) throw engine::FileLinkUnsupportedError("cannot link " + existing + ": not supported");
    auto it = files_.find(existing);
    if (it == files_.end()) throw engine::FileError("cannot link " + existing + ": no such file");
    // A file that already has two names is refused as unsupported; once one of them is removed it
    // can be linked again.
    if (namesOf(it->second.get()) != 1)
        throw engine::FileLinkUnsupportedError("cannot link " + existing + ": not a file of one name");
    if (!isDirectory(engine::parentFolder(newPath))) throw engine::FileError("cannot link " + newPath + ": no folder");
    if (files_.count(newPath) || isDirectory(newPath)) throw engine::FileError("cannot link " + newPath + ": exists");
    auto inode = it->second;
    ++inode->version;
    files_[newPath] = inode;
    pendingChanges_.push_back({FolderChange::Link, newPath, "", inode});
}

// Both times come from the version counter, so a write, link or rename shows as a change even when
// the size stays equal. The head is cut to the file: asking for 16 bytes of a 3-byte file gives 3.
std::optional<engine::FileIdentity> SimulatedFileLayer::identify(const std::string& path, size_t headBytes) {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    const Inode& inode = *it->second;
    engine::FileIdentity id;
    id.device = 1;
    id.inode = inode.id;
    id.size = inode.visible.size();
    id.modifiedNs = id.changedNs = static_cast<int64_t>(inode.version);
    id.head.assign(inode.visible.begin(),
                   inode.visible.begin() + static_cast<std::ptrdiff_t>(std::min(headBytes, inode.visible.size())));
    return id;
}

void SimulatedFileLayer::rename(const std::string& from, const std::string& to) {
    countChange();
    auto it = files_.find(from);
    if (it == files_.end()) throw engine::FileError("cannot move " + from + ": no such file");
    // POSIX: two names of one file stay as they are.
    if (auto target = files_.find(to); target != files_.end() && target->second == it->second) return;
    // Checked after the case of two names of one inode, which returns quietly even on a file
    // system that cannot replace.
    if (replaceUnsupported_ && files_.count(to))
        throw engine::FileReplaceUnsupportedError("cannot move " + from + " onto existing " + to);
    // Takes its own reference before the erase, which ends the iterator.
    auto inode = it->second;
    ++inode->version;
    files_.erase(it);
    files_[to] = inode;
    // Stores no inode: the replay looks up what stands at the old name by then.
    pendingChanges_.push_back({FolderChange::Rename, from, to, nullptr});
}

void SimulatedFileLayer::remove(const std::string& path) {
    countChange();
    // Drops one name only; another hard link keeps the content.
    if (!files_.erase(path)) throw engine::FileError("cannot delete " + path + ": no such file");
    pendingChanges_.push_back({FolderChange::Remove, path, "", nullptr});
}

void SimulatedFileLayer::removeDirectory(const std::string& dir) {
    std::string d = withoutTrailingSlash(dir);
    // A missing folder has an empty list, so it passes here and is reported by the next check.
    if (!list(d).empty()) throw engine::FileError("cannot delete folder " + d + ": not empty");
    if (!folders_.erase(d)) throw engine::FileError("cannot delete folder " + d + ": no such folder");
}

std::vector<std::string> SimulatedFileLayer::list(const std::string& dir) {
    std::string d = withoutTrailingSlash(dir);
    std::set<std::string> names;
    // Direct children only, files and folders in one sorted set.
    for (const auto& [path, inode] : files_)
        if (engine::parentFolder(path) == d) names.insert(engine::fileNameOf(path));
    for (const auto& f : folders_)
        if (f != d && engine::parentFolder(f) == d) names.insert(engine::fileNameOf(f));
    return {names.begin(), names.end()};
}

// Folders are durable at once: the save code never removes or renames one.
void SimulatedFileLayer::createDirectories(const std::string& dir) {
    // Adds the folder, then its parents, up to the first that exists: for "/a/b" it adds "/a/b"
    // and "/a" and stops at "/", present from the start.
    std::string d = withoutTrailingSlash(dir);
    while (!d.empty() && folders_.insert(d).second && d != "/") d = engine::parentFolder(d);
}
