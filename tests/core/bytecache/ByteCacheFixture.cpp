/*
 * Gives each test its own data folder and a counting file layer, and removes both afterwards.
 */
#include "ByteCacheFixture.h"

#include <fstream>
#include <random>

void ByteCacheTest::SetUp() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("velmora-bytecache-" + std::to_string(rd()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Made up front because writeFile opens files without creating their parent folders.
    std::filesystem::create_directories(dir_ / "CreatePicture");
    layer_ = std::make_unique<engine::ScopedFileLayer>(files_);
    dataDir_ = std::make_unique<engine::ScopedSetting>("data.dir", dir_.string());
}

void ByteCacheTest::TearDown() {
    dataDir_.reset();
    layer_.reset();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string ByteCacheTest::writeFile(const std::string& relative, const engine::Bytes& bytes) {
    std::ofstream out(dir_ / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return relative;
}
