/*
 * Finds an identifier for this machine by trying its sources in a fixed order, and holds the slot
 * through which callers reach the identity in use. Nothing is cached, so each call walks the
 * sources again, and only the last source, the fallback file, is ever written.
 */
#include "persistence/DesktopDeviceIdentity.h"

#include <fstream>

#include "engine/base/ServiceSlot.h"
#include "engine/base/Settings.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/savefile/FileLayer.h"
#include "core/PersistentData.h"

namespace {

std::string trimmed(std::string s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Only the first line of each file counts; if it is missing or blank, the next path is tried.
std::string machineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line) && !trimmed(line).empty()) return trimmed(line);
    }
    return "";
}

// Built on first use, so it is ready even for callers running during static initialisation.
engine::ServiceSlot<DeviceIdentity>& slot() {
    static engine::ServiceSlot<DeviceIdentity> identity;
    return identity;
}

}  // namespace

DeviceIdentity& DeviceIdentity::Current() {
    return slot().currentOr([]() -> DeviceIdentity& {
        static DesktopDeviceIdentity desktop;
        return desktop;
    });
}

void DeviceIdentity::SetCurrent(DeviceIdentity* identity) { slot().install(identity); }

std::string DesktopDeviceIdentity::UniqueIdentifier() {
    if (auto given = engine::Settings::global().find(OverrideSetting); given && !given->empty()) return *given;
    if (std::string id = machineId(); !id.empty()) return engine::md5Hex(engine::asBytes(id));

    auto& fs = engine::FileLayer::current();
    // The save's folder (the data folder), where the save store keeps its files too.
    std::string root = PersistentDataFolder();
    std::string path = root + FallbackFileName;
    // A blank file counts as missing and is replaced below.
    if (fs.exists(path)) {
        engine::Bytes b = fs.read(path);
        if (std::string id = trimmed(std::string(b.begin(), b.end())); !id.empty()) return id;
    }
    if (!createIfMissing_) return "";
    std::string id = engine::randomIdentifierHex();
    fs.createDirectories(root);
    // The file and its folder entry are synced before the identifier is handed out; otherwise a
    // crash could lose it and the next start would draw a different one.
    engine::writeFileDurably(fs, path, engine::asBytes(id));
    fs.syncDirectory(engine::parentFolder(path));
    return id;
}
