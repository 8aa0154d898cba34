#include "persistence/LocalSaveStore.h"

#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "core/PersistentData.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/savefile/FileError.h"
#include "engine/savefile/FileLayer.h"
#include "engine/savefile/SaveCipher.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/DeviceIdentity.h"
#include "core/ErrorTypeName.h"
#include "persistence/SaveErrors.h"

using engine::FileLayer;
using engine::SaveDocument;
using engine::SaveFile;
using engine::SaveFileSettings;

namespace {

// The main file's content as the store last committed or read it, with the
// identity the file had then. A read serves it while the file still has that
// identity; any other identity (a file replaced by a rename, rewritten in
// place, restored by hand from a backup, damaged) makes the next read decrypt
// the file again.
struct CachedDocument {
    std::string path;
    std::string password;
    engine::FileIdentity identity;
    SaveDocument document;
};

// The IV and the first cipher block: a fresh random IV at every write tells
// two versions apart even when the clock cannot.
constexpr size_t kIdentityHeadBytes = engine::kSaveMinEncryptedSize;

struct StoreState {
    std::string root;
    bool ready = false;
    std::optional<std::string> lastError;
    bool recoveredBackup = false;
    LocalSaveStore::PrepareOutcome outcome = LocalSaveStore::PrepareOutcome::Blocked;
    bool writeBlocked = false;
    std::function<void()> writeFailureHandler;
    std::optional<CachedDocument> cached;
};

StoreState& state() {
    static StoreState s;
    return s;
}

enum class KeyType { Int32, Bytes, Int32Array, String };

const std::unordered_map<std::string, KeyType>& validatedKeys() {
    static const std::unordered_map<std::string, KeyType> keys = {
        {"CurLevel", KeyType::Int32},
        {"DailySign_FirstDay", KeyType::Int32},
        {"DailySign_LastClaimDay", KeyType::Int32},
        {"Lobby_AddStrengthFinishTime", KeyType::Int32},
        {"Lobby_AddIQFinishTime", KeyType::Int32},
        {"BGMVolume", KeyType::Int32},
        {"SoundVolume", KeyType::Int32},
        {"MainCharacterVolume", KeyType::Int32},
        {"Strength", KeyType::Int32},
        {"IQ", KeyType::Int32},
        {"0RecoverTimeStamp", KeyType::Int32},
        {"1RecoverTimeStamp", KeyType::Int32},
        {"0AdditionKey", KeyType::Int32},
        {"1AdditionKey", KeyType::Int32},
        {"AllAlbumData", KeyType::Bytes},
        {"DailySign_SignDay", KeyType::Int32Array},
        {"GiftInstallIdentity", KeyType::String},
    };
    return keys;
}

void loadWithType(const SaveDocument& doc, const std::string& key, KeyType type) {
    switch (type) {
        case KeyType::Int32: (void)doc.load<int32_t>(key); break;
        case KeyType::Bytes: (void)doc.load<std::vector<uint8_t>>(key); break;
        case KeyType::Int32Array: (void)doc.load<std::vector<int32_t>>(key); break;
        case KeyType::String: (void)doc.load<std::string>(key); break;
    }
}

SaveFileSettings withPath(SaveFileSettings settings, std::string path) {
    settings.path = std::move(path);
    return settings;
}

// Moves `from` onto `to`; where the file system cannot replace in one step,
// `to` is deleted first (the caller keeps another copy of its content).
void replaceFile(FileLayer& fs, const std::string& from, const std::string& to) {
    try {
        fs.rename(from, to);
    } catch (const engine::FileReplaceUnsupportedError&) {
        fs.remove(to);
        fs.rename(from, to);
    }
}

// Frees a name a link is to take: whatever a kill or power loss left there
// (an earlier ".bak.next", a planted link) goes; a missing name is no error.
void clearName(FileLayer& fs, const std::string& path) noexcept {
    try {
        fs.remove(path);
    } catch (...) {
    }
}

// The current main file, which the caller has validated, becomes ".bak". It
// gets the second name ".bak.next" (a hard link: no bytes written, nothing
// to sync, the main file is never missing), which a rename then moves onto
// ".bak" in one step, so a kill leaves the old backup or the new one and a
// link planted at ".bak" is replaced, not written through. Where links are
// refused the name is a copy instead, synced (it is to replace the backup)
// and validated again (a copy is new bytes). The caller's folder sync makes
// the new entry durable.
void keepAsBackup(FileLayer& fs, const std::string& path) {
    const std::string next = path + LocalSaveStore::BackupNextSuffix;
    clearName(fs, next);
    try {
        try {
            fs.link(path, next);
        } catch (const engine::FileLinkUnsupportedError&) {
            engine::writeFileDurably(fs, next, fs.read(path));
            LocalSaveStore::Validate(LocalSaveStore::NewSettings(next), true);
        }
        replaceFile(fs, next, path + LocalSaveStore::BackupSuffix);
    } catch (const std::exception&) {
        engine::removeQuietly(fs, next);
        throw;
    }
}

// Keeps `document` as the main file's content for reads, with the identity
// the file has now (just after the commit that wrote it).
void remember(const SaveFileSettings& settings, SaveDocument document) {
    auto identity = FileLayer::current().identify(settings.path, kIdentityHeadBytes);
    if (!identity) {
        state().cached.reset();
        return;
    }
    state().cached = CachedDocument{settings.path, settings.password, std::move(*identity), std::move(document)};
}

// Installed when this file is linked in; Prepare installs it again.
const bool hookInstalled = (SaveFile::setCommitHook(&LocalSaveStore::CommitIfManaged), true);

}  // namespace

std::string LocalSaveStore::ResolveRoot() { return PersistentDataFolder(); }

const std::string& LocalSaveStore::Root() { return state().root; }
bool LocalSaveStore::Ready() { return state().ready; }
const std::optional<std::string>& LocalSaveStore::LastError() { return state().lastError; }
bool LocalSaveStore::RecoveredBackup() { return state().recoveredBackup; }
std::string LocalSaveStore::MainPath() { return state().root + MainFileName; }

void LocalSaveStore::ResetState() {
    // The handler belongs to the program, not to one run of the store.
    auto handler = std::move(state().writeFailureHandler);
    state() = StoreState{};
    state().writeFailureHandler = std::move(handler);
}

SaveFileSettings LocalSaveStore::NewSettings(const std::string& path) {
    return {path, engine::SaveEncryption::Aes,
            engine::Settings::global().getString(PasswordSetting, DefaultPassword)};
}

SaveFileSettings LocalSaveStore::LegacySettings() {
    return {state().root + LegacyFileName, engine::SaveEncryption::Aes, DeviceIdentity::Current().UniqueIdentifier()};
}

SaveFileSettings LocalSaveStore::Settings() {
    if (!state().ready) throw InvalidOperationError("Local save is not ready.");
    return NewSettings(MainPath());
}

SaveDocument LocalSaveStore::Validate(const SaveFileSettings& settings, bool versioned) {
    FileLayer& fs = FileLayer::current();
    if (!fs.exists(settings.path) || fs.size(settings.path) < engine::kSaveMinEncryptedSize)
        throw InvalidDataError("Missing or incomplete save.");
    SaveDocument doc = SaveDocument::fromBytes(SaveFile::readRaw(settings));
    if (versioned) {
        if (doc.load<int32_t>(VersionKey) != Version) throw NotSupportedError("Unsupported save version.");
    } else if (!doc.hasKey("CurLevel")) {
        throw InvalidDataError("Legacy save has no progress record.");
    }
    const auto& keys = validatedKeys();
    for (const std::string& key : doc.keys())
        if (auto it = keys.find(key); it != keys.end()) loadWithType(doc, key, it->second);
    return doc;
}

void LocalSaveStore::InstallVerified(const std::string& path, bool keepPrevious) {
    FileLayer& fs = FileLayer::current();
    const std::string tmp = path + SaveFile::kTempSuffix;
    const std::string folder = engine::parentFolder(path);
    if (keepPrevious && fs.exists(path)) keepAsBackup(fs, path);
    // rename() replaces an existing target in one step; the temporary file
    // was synced by its writer, so the name never points at unwritten bytes.
    try {
        fs.rename(tmp, path);
    } catch (const engine::FileReplaceUnsupportedError&) {
        // Without an atomic replace the target may only go when a backup
        // holds it, and that backup must be on disk before the target goes.
        if (!fs.exists(path + BackupSuffix)) throw;
        fs.syncDirectory(folder);
        fs.remove(path);
        fs.rename(tmp, path);
    }
    // The one folder sync of a commit: the new main file and the backup's new
    // entry are durable before the commit returns. Until then a power loss
    // leaves a prefix of the renames: the old main file (with the old or the
    // new backup) or the new one.
    fs.syncDirectory(folder);
}

bool LocalSaveStore::CommitIfManaged(const SaveFileSettings& settings) {
    if (engine::fileNameOf(settings.path) != MainFileName) return false;
    SaveDocument committed = Validate(withPath(settings, settings.path + SaveFile::kTempSuffix), true);
    if (FileLayer::current().exists(settings.path)) Validate(settings, true);
    InstallVerified(settings.path, true);
    state().writeBlocked = false;  // a commit went through: the folder takes writes again
    if (settings.path == MainPath()) remember(settings, std::move(committed));
    return true;
}

const SaveDocument& LocalSaveStore::Document() {
    StoreState& s = state();
    if (!s.ready) throw InvalidOperationError("Local save is not ready.");
    const SaveFileSettings settings = NewSettings(MainPath());
    // The identity is taken before the read: a change in between makes the
    // next read look again instead of keeping older bytes under a newer identity.
    auto identity = FileLayer::current().identify(settings.path, kIdentityHeadBytes);
    if (!identity) {
        s.cached.reset();
        static const SaveDocument none;
        return none;
    }
    if (s.cached && s.cached->path == settings.path && s.cached->password == settings.password &&
        s.cached->identity == *identity)
        return s.cached->document;
    s.cached.reset();
    SaveDocument read = SaveFile::readDocument(settings);
    s.cached = CachedDocument{settings.path, settings.password, std::move(*identity), std::move(read)};
    return s.cached->document;
}

bool LocalSaveStore::Prepare() {
    StoreState& s = state();
    if (s.ready && s.writeBlocked) return RetryAfterWriteFailure();
    if (s.ready) return true;
    if (s.root.empty()) s.root = ResolveRoot();
    s.lastError.reset();
    s.recoveredBackup = false;
    s.outcome = PrepareOutcome::Blocked;
    s.cached.reset();
    SaveFile::setCommitHook(&LocalSaveStore::CommitIfManaged);
    try {
        FileLayer& fs = FileLayer::current();
        fs.createDirectories(s.root);
        const std::string path = MainPath();
        const std::string backup = path + BackupSuffix;
        const bool mainExists = fs.exists(path);

        if (mainExists) {
            try {
                Validate(NewSettings(path), true);
                ProveWritable();
                s.ready = true;
                s.outcome = PrepareOutcome::Used;
                return true;
            } catch (const NotSupportedError&) {
                throw;  // a newer save is never replaced by an older backup
            } catch (const std::exception&) {
                // A valid main file that cannot be written again blocks; only
                // an unusable one is replaced by the backup.
                if (!fs.exists(backup) || MainFileValid()) throw;
            }
        }

        if (fs.exists(backup)) {
            Validate(NewSettings(backup), true);
            // The damaged main file is set aside first; a copy that failed
            // (a full disk) is removed again by the copy itself.
            const std::string setAside = mainExists ? path + UnreadableSuffix + engine::randomIdentifierHex() : "";
            if (mainExists) engine::copyFileDurably(fs, path, setAside);
            const std::string tmp = path + SaveFile::kTempSuffix;
            try {
                engine::copyFileDurably(fs, backup, tmp);
                InstallVerified(path, false);
            } catch (const std::exception&) {
                // The damaged main file is still in place: its copy goes
                // again, so every retry does not leave one more.
                engine::removeQuietly(fs, tmp);
                if (!setAside.empty()) engine::removeQuietly(fs, setAside);
                throw;
            }
            Validate(NewSettings(path), true);
            ProveWritable();
            s.recoveredBackup = true;
            s.ready = true;
            s.outcome = PrepareOutcome::Restored;
            engine::Log::info("LOCAL_SAVE_BACKUP_RECOVERED");
            return true;
        }

        const bool legacyExists = fs.exists(s.root + LegacyFileName);
        SaveDocument content = legacyExists ? Validate(LegacySettings(), false) : SaveDocument();
        content.save<int32_t>(VersionKey, Version);
        // This first commit writes every companion path, so it also proves the folder writable.
        SaveFile::write(content, NewSettings(path));
        Validate(NewSettings(path), true);
        s.ready = true;
        s.outcome = legacyExists ? PrepareOutcome::Migrated : PrepareOutcome::Created;
        engine::Log::info(legacyExists ? "LOCAL_SAVE_MIGRATED" : "LOCAL_SAVE_CREATED");
        return true;
    } catch (const std::exception& e) {
        s.lastError = ErrorTypeName(e);
        engine::Log::warning("LOCAL_SAVE_BLOCKED " + *s.lastError);
        return false;
    }
}

bool LocalSaveStore::MainFileValid() noexcept {
    try {
        Validate(NewSettings(MainPath()), true);
        return true;
    } catch (...) {
        return false;
    }
}

void LocalSaveStore::ProveWritable() {
    // A later commit writes a new file at ".tmp", gives the current main file
    // the name ".bak.next" (a link, or a second copy where links are refused)
    // and renames both onto the main file and ".bak". The same is done here
    // with the current file and undone: the copy is synced (a full disk may
    // only say so at the sync), and a folder standing at a path a rename
    // needs is refused. A read-only or full folder then stops the start here,
    // where the gate can tell the player, rather than at the first spend or
    // reward. The main file and the backup are not touched; nothing here
    // needs to be durable (what a power loss brings back is cleared by the
    // next commit).
    FileLayer& fs = FileLayer::current();
    const std::string path = MainPath();
    if (fs.isDirectory(path + BackupSuffix))
        throw engine::FileError("cannot commit " + path + BackupSuffix + ": a folder is in the way");
    const std::string tmp = path + SaveFile::kTempSuffix;
    const std::string next = path + BackupNextSuffix;
    clearName(fs, next);
    try {
        const engine::Bytes content = fs.read(path);
        engine::writeFileDurably(fs, tmp, content);
        try {
            fs.link(path, next);
        } catch (const engine::FileLinkUnsupportedError&) {
            engine::writeFileDurably(fs, next, content);
        }
    } catch (const std::exception&) {
        engine::removeQuietly(fs, tmp);
        engine::removeQuietly(fs, next);
        throw;
    }
    fs.remove(tmp);
    fs.remove(next);
}

bool LocalSaveStore::RetryAfterWriteFailure() {
    StoreState& s = state();
    try {
        ProveWritable();
        s.writeBlocked = false;
        s.lastError.reset();
        return true;
    } catch (const std::exception& e) {
        s.lastError = ErrorTypeName(e);
        engine::Log::warning("LOCAL_SAVE_BLOCKED " + *s.lastError);
        return false;
    }
}

bool LocalSaveStore::WriteBlocked() { return state().writeBlocked; }

void LocalSaveStore::ReportWriteFailure(const std::exception& error) {
    StoreState& s = state();
    s.writeBlocked = true;
    s.lastError = ErrorTypeName(error);
    engine::Log::warning(std::string("LOCAL_SAVE_WRITE_FAILED ") + *s.lastError + ": " + error.what());
    if (s.writeFailureHandler) s.writeFailureHandler();
}

void LocalSaveStore::SetWriteFailureHandler(std::function<void()> handler) {
    state().writeFailureHandler = std::move(handler);
}

LocalSaveStore::PrepareOutcome LocalSaveStore::LastOutcome() { return state().outcome; }

bool LocalSaveStore::StartNewAfterConfirmation() {
    StoreState& s = state();
    try {
        if (s.root.empty()) s.root = ResolveRoot();
        FileLayer& fs = FileLayer::current();
        const std::string folder = s.root + RecoveryFolderPrefix + engine::randomIdentifierHex();
        const std::string path = MainPath();
        const std::string files[] = {path, path + BackupSuffix, path + SaveFile::kTempSuffix, s.root + LegacyFileName};
        fs.createDirectories(folder);
        try {
            for (const auto& f : files)
                if (fs.exists(f)) engine::copyFileDurably(fs, f, folder + "/" + engine::fileNameOf(f));
        } catch (const std::exception&) {
            // Nothing was deleted yet: the copies made so far and their folder
            // go again, so repeated attempts on a full disk leave nothing behind.
            for (const auto& f : files) engine::removeQuietly(fs, folder + "/" + engine::fileNameOf(f));
            try {
                fs.removeDirectory(folder);
            } catch (...) {
            }
            throw;
        }
        for (const auto& f : files)
            if (fs.exists(f)) fs.remove(f);
        fs.syncDirectory(engine::parentFolder(path));
        s.ready = false;
        s.cached.reset();
        return Prepare();
    } catch (const std::exception& e) {
        s.lastError = ErrorTypeName(e);
        return false;
    }
}
