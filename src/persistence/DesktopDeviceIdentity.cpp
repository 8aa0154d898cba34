#include "persistence/DesktopDeviceIdentity.h"

#include <atomic>
#include <fstream>

#include "engine/base/Settings.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/savefile/FileLayer.h"
#include "persistence/LocalSaveStore.h"

namespace {

std::string trimmed(std::string s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::string machineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line) && !trimmed(line).empty()) return trimmed(line);
    }
    return "";
}

std::atomic<DeviceIdentity*>& slot() {
    static std::atomic<DeviceIdentity*> identity{nullptr};
    return identity;
}

}  // namespace

DeviceIdentity& DeviceIdentity::Current() {
    if (DeviceIdentity* d = slot().load()) return *d;
    static DesktopDeviceIdentity desktop;
    return desktop;
}

void DeviceIdentity::SetCurrent(DeviceIdentity* identity) { slot().store(identity); }

std::string DesktopDeviceIdentity::UniqueIdentifier() {
    if (auto given = engine::Settings::global().find(OverrideSetting); given && !given->empty()) return *given;
    if (std::string id = machineId(); !id.empty()) return engine::md5Hex(engine::asBytes(id));

    auto& fs = engine::FileLayer::current();
    std::string root = LocalSaveStore::Root().empty() ? LocalSaveStore::ResolveRoot() : LocalSaveStore::Root();
    std::string path = root + FallbackFileName;
    if (fs.exists(path)) {
        engine::Bytes b = fs.read(path);
        if (std::string id = trimmed(std::string(b.begin(), b.end())); !id.empty()) return id;
    }
    if (!createIfMissing_) return "";
    std::string id = engine::randomIdentifierHex();
    fs.createDirectories(root);
    engine::writeFileDurably(fs, path, engine::asBytes(id));
    fs.syncDirectory(engine::parentFolder(path));
    return id;
}
