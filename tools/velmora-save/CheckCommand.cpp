// Goes through the decisions of LocalSaveStore::Prepare on a data folder
// without writing anything, and reports each file and the outcome.
#include <iostream>
#include <optional>

#include "Commands.h"
#include "engine/base/Settings.h"
#include "engine/savefile/FileLayer.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/DesktopDeviceIdentity.h"
#include "core/ErrorTypeName.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/SaveErrors.h"

namespace {

struct Verdict {
    bool ok = false;
    bool notSupported = false;
    std::string text;
};

Verdict check(const engine::SaveFileSettings& settings, bool versioned) {
    Verdict v;
    try {
        engine::SaveDocument doc = LocalSaveStore::Validate(settings, versioned);
        v.ok = true;
        v.text = "valid, " + std::to_string(doc.keys().size()) + " keys";
        if (doc.hasKey("CurLevel")) v.text += ", CurLevel " + std::to_string(doc.load<int32_t>("CurLevel"));
    } catch (const std::exception& e) {
        v.notSupported = dynamic_cast<const NotSupportedError*>(&e) != nullptr;
        v.text = "INVALID: " + ErrorTypeName(e) + ": " + e.what();
    }
    return v;
}

}  // namespace

int RunCheck(const std::string& folder) {
    engine::Settings::global().set(LocalSaveStore::DataDirSetting, folder);
    DesktopDeviceIdentity readOnlyIdentity(false);
    DeviceIdentity::SetCurrent(&readOnlyIdentity);
    auto& fs = engine::FileLayer::current();
    const std::string root = LocalSaveStore::ResolveRoot();
    const std::string main = root + LocalSaveStore::MainFileName;
    const std::string backup = main + LocalSaveStore::BackupSuffix;
    const std::string legacy = root + LocalSaveStore::LegacyFileName;

    std::cout << "folder: " << root << "\n";
    if (!fs.isDirectory(root)) {
        std::cout << "the folder does not exist\nstart would: create the folder and a fresh save\n";
        return ExitCheckWouldRepair;
    }

    auto report = [&](const std::string& path, const std::optional<Verdict>& v) {
        std::cout << engine::fileNameOf(path) << ": ";
        if (!fs.exists(path))
            std::cout << "absent\n";
        else if (v)
            std::cout << v->text << "\n";
        else
            std::cout << "present, " << fs.size(path) << " bytes\n";
    };
    std::optional<Verdict> mainV, backupV, legacyV;
    if (fs.exists(main)) mainV = check(LocalSaveStore::NewSettings(main), true);
    if (fs.exists(backup)) backupV = check(LocalSaveStore::NewSettings(backup), true);
    std::string deviceId = readOnlyIdentity.UniqueIdentifier();
    if (fs.exists(legacy)) {
        if (deviceId.empty())
            legacyV = Verdict{false, false, "INVALID: no device identifier is known on this machine"};
        else
            legacyV = check({legacy, engine::SaveEncryption::Aes, deviceId}, false);
    }
    report(main, mainV);
    report(backup, backupV);
    report(main + engine::SaveFile::kTempSuffix, std::nullopt);
    report(main + LocalSaveStore::BackupNextSuffix, std::nullopt);
    report(legacy, legacyV);
    int unreadable = 0, recovery = 0;
    for (const auto& name : fs.list(root)) {
        if (name.rfind(std::string(LocalSaveStore::MainFileName) + LocalSaveStore::UnreadableSuffix, 0) == 0) {
            ++unreadable;
            std::cout << "set aside earlier: " << name << "\n";
        } else if (name.rfind(LocalSaveStore::RecoveryFolderPrefix, 0) == 0 && fs.isDirectory(root + name)) {
            ++recovery;
            std::cout << "recovery folder: " << name << "\n";
        }
    }

    std::cout << "start would: ";
    if (mainV && mainV->ok) {
        std::cout << "use the main file\n";
        return ExitOk;
    }
    if (mainV && (mainV->notSupported || !backupV)) {
        std::cout << "BLOCK (the main file cannot be used" << (mainV->notSupported ? "; a newer save is never replaced" : "")
                  << ")\n";
        return ExitCheckWouldBlock;
    }
    if (backupV) {
        if (!backupV->ok) {
            std::cout << "BLOCK (neither the main file nor the backup can be used)\n";
            return ExitCheckWouldBlock;
        }
        std::cout << "restore the backup" << (mainV ? ", after setting the main file aside" : "") << "\n";
        return ExitCheckWouldRepair;
    }
    if (legacyV) {
        if (!legacyV->ok) {
            std::cout << "BLOCK (the earlier version's save cannot be used)\n";
            return ExitCheckWouldBlock;
        }
        std::cout << "migrate the earlier version's save\n";
        return ExitCheckWouldRepair;
    }
    std::cout << "create a fresh save\n";
    return ExitCheckWouldRepair;
}
