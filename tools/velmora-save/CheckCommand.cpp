// Reports each save file of a data folder, then runs the game's own start-up
// (LocalSaveStore::Prepare) on it over a dry-run file layer: the verdict is
// what the next start will do, and nothing on disk changes.
#include <iostream>
#include <optional>

#include "Commands.h"
#include "DryRunFileLayer.h"
#include "engine/base/Settings.h"
#include "engine/savefile/FileLayer.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/DesktopDeviceIdentity.h"
#include "core/ErrorTypeName.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/SaveErrors.h"

namespace {

// What check found out about one file. version is filled only when notSupported is set; a file
// that is absent has no Verdict at all.
struct Verdict {
    bool ok = false;
    bool notSupported = false;
    std::optional<int32_t> version;
    std::string text;
};

// Runs the game's own validation and turns a std::exception from it into text, so one bad file
// does not end the report on the others.
Verdict check(const engine::SaveFileSettings& settings, bool versioned) {
    Verdict v;
    try {
        engine::SaveDocument doc = LocalSaveStore::Validate(settings, versioned);
        v.ok = true;
        v.text = "valid, " + std::to_string(doc.keys().size()) + " keys";
        if (doc.hasKey("CurLevel")) v.text += ", CurLevel " + std::to_string(doc.load<int32_t>("CurLevel"));
    } catch (const std::exception& e) {
        // An unsupported version is told apart from damage because blockReason explains the two
        // differently.
        v.notSupported = dynamic_cast<const NotSupportedError*>(&e) != nullptr;
        v.text = "INVALID: " + ErrorTypeName(e) + ": " + e.what();
        if (v.notSupported) {
            // Validate threw without returning a document, so the file is read again to get the
            // number.
            v.version = engine::SaveFile::readDocument(settings).load<int32_t>(LocalSaveStore::VersionKey);
            v.text += " (version " + std::to_string(*v.version) + ")";
        }
    }
    return v;
}

// Why the start blocks, from what each file was found to be.
std::string blockReason(const std::optional<Verdict>& mainV, const std::optional<Verdict>& backupV,
                        const std::optional<Verdict>& legacyV) {
    // The error comes from the latest Prepare, so RunCheck calls this only after the dry run.
    const std::string error = LocalSaveStore::LastError().value_or("unknown error");
    // Tested first, since a main file with an unsupported version decides the matter whatever the
    // backup holds.
    if (mainV && mainV->notSupported)
        return mainV->version.value_or(0) > LocalSaveStore::Version
                   ? "the main file cannot be used; a newer save is never replaced"
                   : "the main file has save version " + std::to_string(mainV->version.value_or(0)) +
                         ", which no version of the game writes; it is never replaced";
    // The file the start would turn to is usable, or there is none to use, so the block must come
    // from writing. The order is main, then backup if main is absent, then the earlier save if
    // both are.
    if ((mainV && mainV->ok) || (!mainV && backupV && backupV->ok) || (!mainV && !backupV && (!legacyV || legacyV->ok)))
        return "the save cannot be written in this folder: " + error;
    if (mainV && backupV && !backupV->ok) return "neither the main file nor the backup can be used";
    if (mainV && !backupV) return "the main file cannot be used";
    if (backupV && !backupV->ok) return "the backup cannot be used";
    // Reached with a main file that is present but unusable beside a valid backup; a valid backup
    // on its own was handled above.
    if (backupV) return "the backup cannot be restored here: " + error;
    // Main and backup are both absent by now, as the tests above return whenever either exists.
    if (legacyV && !legacyV->ok) return "the earlier version's save cannot be used";
    return error;
}

}  // namespace

int RunCheck(const std::string& folder) {
    // This setting and the current identity are process-wide. They are set before the first path
    // is resolved, so the reports and the later Prepare share one folder and one identity.
    engine::Settings::global().set(LocalSaveStore::DataDirSetting, folder);
    DesktopDeviceIdentity readOnlyIdentity(false);
    DeviceIdentity::SetCurrent(&readOnlyIdentity);
    // The layer in force on entry, taken before the dry run is installed, so the reports describe
    // the folder as it stands.
    auto& fs = engine::FileLayer::current();
    const std::string root = LocalSaveStore::ResolveRoot();
    const std::string main = root + LocalSaveStore::MainFileName;
    const std::string backup = main + LocalSaveStore::BackupSuffix;
    const std::string legacy = root + LocalSaveStore::LegacyFileName;

    std::cout << "folder: " << root << "\n";
    const bool folderExists = fs.isDirectory(root);
    if (!folderExists) std::cout << "the folder does not exist\n";

    auto report = [&](const std::string& path, const std::optional<Verdict>& v) {
        std::cout << engine::fileNameOf(path) << ": ";
        // Tested before existence, so that a folder bearing a save file's name is reported as such
        // and not as absent.
        if (fs.isDirectory(path))
            std::cout << "a folder is in the way\n";
        else if (!fs.exists(path))
            std::cout << "absent\n";
        else if (v)
            std::cout << v->text << "\n";
        else
            std::cout << "present, " << fs.size(path) << " bytes\n";
    };
    std::optional<Verdict> mainV, backupV, legacyV;
    // An empty optional means the file is absent, not that it is bad; blockReason relies on the
    // difference.
    if (fs.exists(main)) mainV = check(LocalSaveStore::NewSettings(main), true);
    if (fs.exists(backup)) backupV = check(LocalSaveStore::NewSettings(backup), true);
    std::string deviceId = readOnlyIdentity.UniqueIdentifier();
    if (fs.exists(legacy)) {
        // The device identifier is the password of the earlier save. Without it the file cannot be
        // tested, so the verdict is filled in by hand as unusable.
        if (deviceId.empty())
            legacyV = Verdict{false, false, std::nullopt, "INVALID: no device identifier is known on this machine"};
        else
            legacyV = check({legacy, engine::SaveEncryption::Aes, deviceId}, false);
    }
    report(main, mainV);
    report(backup, backupV);
    // The temporary and next-backup files are not validated; without a Verdict, report gives just
    // their size.
    report(main + engine::SaveFile::kTempSuffix, std::nullopt);
    report(main + LocalSaveStore::BackupNextSuffix, std::nullopt);
    report(legacy, legacyV);
    int unreadable = 0, recovery = 0;
    // A missing folder gives an empty list instead of a call to list.
    for (const auto& name : folderExists ? fs.list(root) : std::vector<std::string>{}) {
        // rfind with position 0 is a starts-with test, so whatever follows the suffix is accepted.
        if (name.rfind(std::string(LocalSaveStore::MainFileName) + LocalSaveStore::UnreadableSuffix, 0) == 0) {
            ++unreadable;
            std::cout << "set aside earlier: " << name << "\n";
        } else if (name.rfind(LocalSaveStore::RecoveryFolderPrefix, 0) == 0 && fs.isDirectory(root + name)) {
            ++recovery;
            std::cout << "recovery folder: " << name << "\n";
        }
    }

    // The game's own decision, on a copy-on-write view of the folder.
    DryRunFileLayer dryRun;
    LocalSaveStore::PrepareOutcome outcome;
    {
        // The dry-run layer is current only within these braces. The state is reset first so that
        // the outcome belongs to this run, and it is read before the layer is switched back.
        engine::ScopedFileLayer use(dryRun);
        LocalSaveStore::ResetState();
        LocalSaveStore::Prepare();
        outcome = LocalSaveStore::LastOutcome();
    }

    std::cout << "start would: ";
    // Only an untouched main file gives ExitOk. The three outcomes that would change the folder
    // share one code, and Blocked falls out to the end, where the reason is worked out.
    switch (outcome) {
        case LocalSaveStore::PrepareOutcome::Used:
            std::cout << "use the main file\n";
            return ExitOk;
        case LocalSaveStore::PrepareOutcome::Restored:
            // mainV has a value whenever the main file exists, so here it tells a replaced file
            // from a missing one.
            std::cout << "restore the backup" << (mainV ? ", after setting the main file aside" : "") << "\n";
            return ExitCheckWouldRepair;
        case LocalSaveStore::PrepareOutcome::Migrated:
            std::cout << "migrate the earlier version's save\n";
            return ExitCheckWouldRepair;
        case LocalSaveStore::PrepareOutcome::Created:
            // folderExists was read before the dry run, which may since have made the folder in
            // memory.
            std::cout << (folderExists ? "create a fresh save\n" : "create the folder and a fresh save\n");
            return ExitCheckWouldRepair;
        case LocalSaveStore::PrepareOutcome::Blocked:
            break;
    }
    std::cout << "BLOCK (" << blockReason(mainV, backupV, legacyV) << ")\n";
    return ExitCheckWouldBlock;
}
