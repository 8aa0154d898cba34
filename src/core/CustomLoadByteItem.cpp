/*
 * Resolves cache paths to files and reads or deletes them through the save-file library. Both
 * operations go through FullPath, so one path means the same file to each.
 */
#include "core/CustomLoadByteItem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/PersistentData.h"
#include "engine/savefile/SaveFile.h"

std::string CustomLoadByteFiles::PersistentDataFolder() {
    // The save's folder, so pictures sit beside the save.
    return ::PersistentDataFolder();
}

std::string CustomLoadByteFiles::FullPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    // Plain concatenation, which relies on the folder ending in '/'.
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
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // The mangled name stands in when demangling fails, so the log entry still identifies the
    // type.
    const std::string type = (status == 0 && demangled) ? demangled.get() : mangled;
    return type + ": " + e.what();
}
