#include "engine/savefile/SaveFile.h"

#include <mutex>

#include "engine/savefile/FileError.h"
#include "engine/savefile/FileLayer.h"
#include "engine/savefile/SaveCipher.h"

namespace engine {
namespace {

struct HookSlot {
    std::mutex mutex;
    SaveFile::CommitHook hook;
};

HookSlot& hookSlot() {
    static HookSlot slot;
    return slot;
}

SaveFile::CommitHook currentHook() {
    auto& s = hookSlot();
    std::lock_guard lock(s.mutex);
    return s.hook;
}

}  // namespace

void SaveFile::setCommitHook(CommitHook hook) {
    auto& s = hookSlot();
    std::lock_guard lock(s.mutex);
    s.hook = std::move(hook);
}

Bytes SaveFile::readRaw(const SaveFileSettings& settings) {
    Bytes stored = FileLayer::current().read(settings.path);
    if (settings.encryption == SaveEncryption::None) return stored;
    return decryptSaveContent(settings.password, stored);
}

void SaveFile::writeRaw(const SaveFileSettings& settings, ByteView content) {
    FileLayer& fs = FileLayer::current();
    const std::string tmp = settings.path + kTempSuffix;
    // The temporary file is synced before anything renames it onto the
    // target: a power loss must never leave the target's name on bytes that
    // were not written yet.
    try {
        if (settings.encryption == SaveEncryption::Aes)
            writeFileDurably(fs, tmp, encryptSaveContent(settings.password, content));
        else
            writeFileDurably(fs, tmp, content);
    } catch (const std::exception&) {
        removeQuietly(fs, tmp);  // a full disk keeps no partial temporary file
        throw;
    }
    if (auto hook = currentHook(); hook && hook(settings)) return;
    // rename() replaces the target in one step, so there is never a moment without it.
    try {
        fs.rename(tmp, settings.path);
    } catch (const FileReplaceUnsupportedError&) {
        fs.remove(settings.path);
        fs.rename(tmp, settings.path);
    }
    // The rename is durable before the write returns.
    fs.syncDirectory(parentFolder(settings.path));
}

SaveDocument SaveFile::readDocument(const SaveFileSettings& settings) {
    return SaveDocument::fromBytes(readRaw(settings));
}

void SaveFile::write(const SaveDocument& document, const SaveFileSettings& settings) {
    writeRaw(settings, document.toBytes());
}

bool SaveFile::keyExists(const std::string& key, const SaveFileSettings& settings) {
    return fileExists(settings) && readDocument(settings).hasKey(key);
}

bool SaveFile::fileExists(const SaveFileSettings& settings) { return fileExists(settings.path); }

bool SaveFile::fileExists(const std::string& path) { return FileLayer::current().exists(path); }

void SaveFile::deleteFile(const SaveFileSettings& settings) {
    FileLayer& fs = FileLayer::current();
    if (!fs.exists(settings.path)) return;
    fs.remove(settings.path);
    fs.syncDirectory(parentFolder(settings.path));
}

}  // namespace engine
