#pragma once
// A temporary persistent data folder ("data.dir") whose file reads are counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Settings.h"
#include "engine/savefile/FileLayer.h"
#include "engine/savefile/PosixFileLayer.h"

// The real file system, counting read() per path.
class CountingFileLayer : public engine::PosixFileLayer {
public:
    engine::Bytes read(const std::string& path) override {
        ++reads[path];
        return PosixFileLayer::read(path);
    }
    int readsOf(const std::string& path) const {
        auto it = reads.find(path);
        return it == reads.end() ? 0 : it->second;
    }
    std::map<std::string, int> reads;
};

class ByteCacheTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to the file at `relative` inside the data folder.
    std::string writeFile(const std::string& relative, const engine::Bytes& bytes);
    bool fileExists(const std::string& relative) const { return std::filesystem::exists(dir_ / relative); }
    std::string full(const std::string& relative) const { return (dir_ / relative).string(); }

    std::filesystem::path dir_;
    CountingFileLayer files_;
    std::unique_ptr<engine::ScopedFileLayer> layer_;
    std::unique_ptr<engine::ScopedSetting> dataDir_;
};
