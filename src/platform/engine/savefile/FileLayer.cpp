/*
 * Holds the file layer in use and offers path and durable-write helpers. An installed layer takes
 * precedence; without one, a PosixFileLayer made on first need serves. The helpers work on the
 * layer passed to them, not on the current one.
 */
#include "engine/savefile/FileLayer.h"

#include "engine/base/ServiceSlot.h"
#include "engine/savefile/PosixFileLayer.h"

namespace engine {
namespace {

ServiceSlot<FileLayer>& slot() {
    static ServiceSlot<FileLayer> layer;
    return layer;
}

}  // namespace

FileLayer& FileLayer::current() {
    return slot().currentOr([]() -> FileLayer& {
        static PosixFileLayer posix;
        return posix;
    });
}

void FileLayer::setCurrent(FileLayer* layer) { slot().install(layer); }

// The earlier layer is noted before the new one goes in, so scopes nest if they end in reverse
// order.
ScopedFileLayer::ScopedFileLayer(FileLayer& layer) : previous_(slot().installed()) { FileLayer::setCurrent(&layer); }

ScopedFileLayer::~ScopedFileLayer() { FileLayer::setCurrent(previous_); }

std::string parentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/save" lies in "/", not in an empty path.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void writeFileDurably(FileLayer& fs, const std::string& path, ByteView data) {
    auto file = fs.openForWrite(path);
    file->write(data);
    file->sync();
    file->close();
}

void copyFileDurably(FileLayer& fs, const std::string& from, const std::string& to) {
    // Read outside the try: if this fails, `to` has not been touched and must not be removed.
    Bytes content = fs.read(from);
    try {
        writeFileDurably(fs, to, content);
        fs.syncDirectory(parentFolder(to));
    } catch (const std::exception&) {
        removeQuietly(fs, to);
        throw;
    }
}

void removeQuietly(FileLayer& fs, const std::string& path) noexcept {
    try {
        if (fs.exists(path)) fs.remove(path);
    } catch (...) {
    }
}

}  // namespace engine
