#pragma once
// The one encrypted save file of all player progress, with a verified backup.
// Process-wide state, main thread only. Prepare() decides once whether the
// file can be used; every later write of the main file commits through
// CommitIfManaged, which validates the new and the current content and keeps
// the previous file as ".bak" (by a second name for it, no copy, where the
// file system links files). Reads are served from the content last committed
// or read, for as long as the main file keeps the identity it had then
// (engine::FileIdentity: inode, size, change times and first bytes).
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/DataFolder.h"
#include "engine/savefile/SaveDocument.h"
#include "engine/savefile/SaveFileSettings.h"

class LocalSaveStore {
public:
    static constexpr const char* MainFileName = "SaveData.local-v1.es3";
    static constexpr const char* LegacyFileName = "SaveData.es3";
    static constexpr const char* BackupSuffix = ".bak";
    static constexpr const char* BackupNextSuffix = ".bak.next";
    static constexpr const char* UnreadableSuffix = ".unreadable-";
    static constexpr const char* RecoveryFolderPrefix = "save-recovery-";
    static constexpr const char* VersionKey = "__LocalSaveVersion";
    static constexpr int32_t Version = 1;

    // Settings keys: the store's password and the persistent data folder.
    static constexpr const char* PasswordSetting = "save.password";
    static constexpr const char* DefaultPassword = "wpxo.cache.fold.r3.7c1db94f06e2a3b85d7f1e0c4a9b62d3";
    static constexpr const char* DataDirSetting = engine::kDataDirSetting;

    LocalSaveStore() = delete;

    // What the last Prepare did.
    enum class PrepareOutcome { Blocked, Used, Restored, Migrated, Created };

    // Establishes a usable main file that can also be written; true when
    // Ready. Never throws: a failure logs "LOCAL_SAVE_BLOCKED <error type>"
    // and leaves every file in place.
    static bool Prepare();
    static PrepareOutcome LastOutcome();

    // A write of the main file failed after the store was ready (a full disk,
    // a read-only folder): the main file and its backup are unchanged. Logs
    // "LOCAL_SAVE_WRITE_FAILED <error type>", marks writes blocked and calls
    // the handler, which shows the player the recovery gate. The store stays
    // ready (reads go on, a writer may retry or roll back); Prepare (the
    // gate's retry) or the next commit that goes through clears the mark.
    static void ReportWriteFailure(const std::exception& error);
    static bool WriteBlocked();
    static void SetWriteFailureHandler(std::function<void()> handler);
    // Copies all save files into a fresh "save-recovery-<id>" folder, deletes
    // them and prepares a fresh save; true when ready afterwards.
    static bool StartNewAfterConfirmation();

    // The main file's content: the document last committed or read, while the
    // file on disk is still that one; a file changed underneath (replaced by
    // another writer, restored by hand, damaged) is read again, and an error
    // reading it is thrown as before. An empty document when the file is
    // missing. The reference holds until the next commit or read. Throws
    // InvalidOperationError "Local save is not ready." before Prepare succeeded.
    static const engine::SaveDocument& Document();

    // Settings of the main file; throws InvalidOperationError "Local save is not ready." before Prepare succeeded.
    static engine::SaveFileSettings Settings();
    // AES with the store's password, for any path.
    static engine::SaveFileSettings NewSettings(const std::string& path);
    // The earlier version's file, read with the device identifier as password.
    static engine::SaveFileSettings LegacySettings();

    // The parsed file when it is acceptable; throws otherwise.
    static engine::SaveDocument Validate(const engine::SaveFileSettings& settings, bool versioned);
    // Moves path + ".tmp" onto path; with keepPrevious the current file is
    // verified and kept as path + ".bak" first.
    static void InstallVerified(const std::string& path, bool keepPrevious);
    // The save-file library's commit hook.
    static bool CommitIfManaged(const engine::SaveFileSettings& settings);

    // The persistent data folder, ending in '/': the setting "data.dir", else
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    static std::string ResolveRoot();

    static const std::string& Root();
    static bool Ready();
    // Type name of the last error that blocked the store; nullopt when none.
    static const std::optional<std::string>& LastError();
    static bool RecoveredBackup();
    static std::string MainPath();

    // Throws when a commit of the main file could not be done in this folder
    // (read-only, full, a folder in the way); writes only transient copies.
    static void ProveWritable();
    static bool MainFileValid() noexcept;
    // Prepare while writes are blocked: proves the folder writable again.
    static bool RetryAfterWriteFailure();

    // Forgets the process state, so the next Prepare starts from scratch and
    // resolves the folder again (tests and tools).
    static void ResetState();
};
