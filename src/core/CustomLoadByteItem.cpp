#include "core/CustomLoadByteItem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Settings.h"
#include "engine/savefile/SaveFile.h"

std::string CustomLoadByteFiles::PersistentDataFolder() {
    // Same key and fallbacks as the save store, so pictures sit beside the save.
    std::string dir = engine::Settings::global().getString("data.dir", "");
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = std::string(xdg) + "/velmora";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = std::string(home) + "/.local/share/velmora";
        else
            dir = "velmora-data";
    }
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string CustomLoadByteFiles::FullPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return PersistentDataFolder() + path;
}

std::optional<engine::Bytes> CustomLoadByteFiles::ReadIfExists(const std::string& path) {
    engine::SaveFileSettings settings;
    settings.path = FullPath(path);
    if (!engine::SaveFile::fileExists(settings)) return std::nullopt;
    return engine::SaveFile::readRaw(settings);
}

void CustomLoadByteFiles::DeleteIfExists(const std::string& path) {
    engine::SaveFileSettings settings;
    settings.path = FullPath(path);
    engine::SaveFile::deleteFile(settings);
}

std::string CustomLoadByteFiles::DescribeException(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    const std::string type = (status == 0 && demangled) ? demangled.get() : mangled;
    return type + ": " + e.what();
}
