/*
 * Gives each test a store that works in its own temp folder under a constant device identifier.
 * The store and the current identity are process-wide, so the constructor and the destructor both
 * reset them. Prepare is left to the test, which can first put files into the folder with the
 * helpers here, past the store's own commit.
 */
#pragma once
// A save store on a fresh data folder with a fixed device identifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/savefile/SaveCipher.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/DeviceIdentity.h"
#include "persistence/LocalSaveStore.h"

class FixedDeviceIdentity : public DeviceIdentity {
public:
    explicit FixedDeviceIdentity(std::string id) : id_(std::move(id)) {}
    std::string UniqueIdentifier() override { return id_; }

private:
    std::string id_;
};

// A file that cannot be opened reads as empty, the same as an empty one.
inline engine::Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates and rewrites an existing file in place; a failed write is not reported.
inline void writeBytes(const std::string& path, engine::ByteView data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

class SaveStoreTest : public ::testing::Test {
protected:
    static constexpr const char* kDeviceId = "3f2a9c0d5e6b7a8190fedcba12345678";

    SaveStoreTest() : dataDir_(LocalSaveStore::DataDirSetting, dir.path().string()), device_(kDeviceId) {
        DeviceIdentity::SetCurrent(&device_);
        LocalSaveStore::ResetState();
    }
    // Runs before the members are destroyed, so the identity pointer is cleared while device_
    // still lives.
    ~SaveStoreTest() override {
        LocalSaveStore::ResetState();
        DeviceIdentity::SetCurrent(nullptr);
    }

    std::string file(const std::string& name) const { return dir.file(name); }
    std::string mainPath() const { return file(LocalSaveStore::MainFileName); }
    // The path "x" is a throwaway; only the password is taken from these settings.
    std::string password() const { return LocalSaveStore::NewSettings("x").password; }

    // Writes an encrypted file straight to disk, bypassing the commit step.
    void plant(const std::string& name, const engine::SaveDocument& doc, const std::string& pw) {
        writeBytes(file(name), engine::encryptSaveContent(pw, doc.toBytes()));
    }
    // Uses the store's current password; the overload above takes another one, as for a legacy
    // file.
    void plant(const std::string& name, const engine::SaveDocument& doc) { plant(name, doc, password()); }

    static engine::SaveDocument versioned(int32_t curLevel) {
        engine::SaveDocument d;
        d.save<int32_t>(LocalSaveStore::VersionKey, 1);
        d.save<int32_t>("CurLevel", curLevel);
        return d;
    }

    engine::SaveDocument readDoc(const std::string& name) {
        return engine::SaveFile::readDocument(LocalSaveStore::NewSettings(file(name)));
    }

    // A fresh process: forget the state and prepare again.
    bool restart() {
        LocalSaveStore::ResetState();
        return LocalSaveStore::Prepare();
    }

    // Sorted, because directory iteration has no fixed order. Folders are listed too.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before dataDir_, whose initialiser needs the path; so the folder is also removed
    // after that setting is gone.
    TempFolder dir;
    engine::LogCapture log;

private:
    engine::ScopedSetting dataDir_;
    FixedDeviceIdentity device_;
};
