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

struct StoreState {
    std::string root;
    bool ready = false;
    std::optional<std::string> lastError;
    bool recoveredBackup = false;
    LocalSaveStore::PrepareOutcome outcome = LocalSaveStore::PrepareOutcome::Blocked;
    bool writeBlocked = false;
    std::function<void()> writeFailureHandler;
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
    if (fs.exists(path) && keepPrevious) {
        // The backup is replaced like the main file: a verified copy under
        // ".bak.next" is renamed onto ".bak" in one step, so a kill leaves the
        // old backup or the new one, never a half-written file. The rename
        // also replaces a link planted at ".bak" instead of writing through it.
        const std::string next = path + BackupNextSuffix;
        const std::string backup = path + BackupSuffix;
        engine::copyFileDurably(fs, path, next);
        try {
            Validate(NewSettings(next), true);
            replaceFile(fs, next, backup);
        } catch (const std::exception&) {
            engine::removeQuietly(fs, next);
            throw;
        }
        // Guarantee: ".bak" now durably holds the verified previous main file.
        fs.syncDirectory(engine::parentFolder(path));
    }
    // rename() replaces an existing target in one step; the temporary file
    // was synced by its writer, the folder entry is synced here.
    try {
        fs.rename(tmp, path);
    } catch (const engine::FileReplaceUnsupportedError&) {
        // Without an atomic replace the target may only go when a backup holds it.
        if (!fs.exists(path + BackupSuffix)) throw;
        fs.remove(path);
        fs.rename(tmp, path);
    }
    // Guarantee: the new main file is durable before the commit returns.
    fs.syncDirectory(engine::parentFolder(path));
}

bool LocalSaveStore::CommitIfManaged(const SaveFileSettings& settings) {
    if (engine::fileNameOf(settings.path) != MainFileName) return false;
    Validate(withPath(settings, settings.path + SaveFile::kTempSuffix), true);
    if (FileLayer::current().exists(settings.path)) Validate(settings, true);
    InstallVerified(settings.path, true);
    state().writeBlocked = false;  // a commit went through: the folder takes writes again
    return true;
}

bool LocalSaveStore::Prepare() {
    StoreState& s = state();
    if (s.ready && s.writeBlocked) return RetryAfterWriteFailure();
    if (s.ready) return true;
    if (s.root.empty()) s.root = ResolveRoot();
    s.lastError.reset();
    s.recoveredBackup = false;
    s.outcome = PrepareOutcome::Blocked;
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
    // A later commit needs room for two more copies of the main file, at
    // ".tmp" and ".bak.next", and renames them onto the main file and
    // ".bak". Both copies are written and synced here (a full disk may only
    // say so at the sync) and removed again, and a folder standing at a path
    // a rename needs is refused: a read-only or full folder then stops the
    // start here, where the gate can tell the player, rather than at the
    // first spend or reward. The main file and the backup are not touched.
    FileLayer& fs = FileLayer::current();
    const std::string path = MainPath();
    if (fs.isDirectory(path + BackupSuffix))
        throw engine::FileError("cannot commit " + path + BackupSuffix + ": a folder is in the way");
    const std::string tmp = path + SaveFile::kTempSuffix;
    const std::string next = path + BackupNextSuffix;
    try {
        engine::copyFileDurably(fs, path, tmp);
        engine::copyFileDurably(fs, path, next);
    } catch (const std::exception&) {
        engine::removeQuietly(fs, tmp);
        throw;
    }
    fs.remove(tmp);
    fs.remove(next);
    fs.syncDirectory(engine::parentFolder(path));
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
        return Prepare();
    } catch (const std::exception& e) {
        s.lastError = ErrorTypeName(e);
        return false;
    }
}
