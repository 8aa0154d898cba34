#pragma once
// Key-value save files. Every write goes to path + ".tmp" first (synced to
// disk), then to the commit hook; when the hook does not take the file, the
// temporary file replaces the target in one rename and the folder is synced.
#include <functional>
#include <string>

#include "engine/savefile/SaveDocument.h"
#include "engine/savefile/SaveFileSettings.h"

namespace engine {

class SaveFile {
public:
    static constexpr const char* kTempSuffix = ".tmp";

    // Called after the temporary file is written; returns true when it has
    // installed the file itself. Exceptions propagate to the writer's caller.
    using CommitHook = std::function<bool(const SaveFileSettings&)>;
    static void setCommitHook(CommitHook hook);

    // The decrypted content bytes of the file. Throws FileError when it cannot
    // be read and CryptoError when it cannot be decrypted.
    static Bytes readRaw(const SaveFileSettings& settings);
    // Writes content bytes (encrypted when the settings say so) through the
    // temporary file and the commit step. Also the way to write plain files.
    static void writeRaw(const SaveFileSettings& settings, ByteView content);

    // readRaw + SaveDocument::fromBytes.
    static SaveDocument readDocument(const SaveFileSettings& settings);
    static void write(const SaveDocument& document, const SaveFileSettings& settings);

    // Stores one value: reads the file when it exists (an unreadable file is
    // an error, never overwritten), sets the key, writes the whole file.
    template <class T>
    static void save(const std::string& key, const T& value, const SaveFileSettings& settings) {
        edit(settings, [&](SaveDocument& doc) { doc.save<T>(key, value); });
    }

    // Changes several keys in one commit: reads the file when it exists (an
    // unreadable file is an error, never overwritten), lets `change` edit the
    // content and writes the whole file once. A reader (and a restart after a
    // kill or a power loss) sees all of the changes or none of them.
    template <class Change>
    static void edit(const SaveFileSettings& settings, Change&& change) {
        SaveDocument doc = fileExists(settings) ? readDocument(settings) : SaveDocument();
        change(doc);
        write(doc, settings);
    }

    // The stored value, or `fallback` when the file or the key is missing.
    // A value of another type is an error (SaveFileTypeError).
    template <class T>
    static T load(const std::string& key, const T& fallback, const SaveFileSettings& settings) {
        if (!fileExists(settings)) return fallback;
        SaveDocument doc = readDocument(settings);
        if (!doc.hasKey(key)) return fallback;
        return doc.load<T>(key);
    }

    static bool keyExists(const std::string& key, const SaveFileSettings& settings);
    static bool fileExists(const SaveFileSettings& settings);
    static bool fileExists(const std::string& path);
    // Deletes the file when it exists.
    static void deleteFile(const SaveFileSettings& settings);
};

}  // namespace engine
