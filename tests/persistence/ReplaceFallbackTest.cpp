// On a file system that cannot rename onto an existing file, the main file is
// only deleted when a backup holds it.
#include <gtest/gtest.h>

#include "SimulatedFileLayer.h"
#include "engine/base/Settings.h"
#include "engine/savefile/FileError.h"
#include "engine/savefile/SaveCipher.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"

namespace {

// Both tests pass the layer they have also installed, so files put here and the store's own calls
// meet in one simulated file system.
void put(engine::FileLayer& fs, const std::string& path, const std::string& text) {
    engine::writeFileDurably(fs, path, engine::asBytes(text));
}

}  // namespace

// Two rounds on one folder: without a ".bak" the install throws and "old" stays; with one, the
// same call puts "new" in place.
TEST(ReplaceFallback, WithoutABackupTheMainFileStays) {
    SimulatedFileLayer fs;
    fs.createDirectories("/d");
    fs.setReplaceUnsupported(true);
    engine::ScopedFileLayer use(fs);
    put(fs, "/d/SaveData.local-v1.es3", "old");
    put(fs, "/d/SaveData.local-v1.es3.tmp", "new");
    // The temp file must outlive this throw: nothing writes it again, yet the second call below
    // installs its "new".
    EXPECT_THROW(LocalSaveStore::InstallVerified("/d/SaveData.local-v1.es3", false), engine::FileReplaceUnsupportedError);
    EXPECT_EQ(fs.read("/d/SaveData.local-v1.es3"), engine::Bytes({'o', 'l', 'd'}));

    put(fs, "/d/SaveData.local-v1.es3.bak", "previous");
    LocalSaveStore::InstallVerified("/d/SaveData.local-v1.es3", false);
    EXPECT_EQ(fs.read("/d/SaveData.local-v1.es3"), engine::Bytes({'n', 'e', 'w'}));
    EXPECT_FALSE(fs.exists("/d/SaveData.local-v1.es3.tmp"));
}

TEST(ReplaceFallback, CommitsAndPlainFilesStillWork) {
    SimulatedFileLayer fs;
    fs.createDirectories("/d");
    fs.setReplaceUnsupported(true);
    engine::ScopedFileLayer use(fs);
    engine::ScopedSetting root(LocalSaveStore::DataDirSetting, "/d");
    // The store's state is static, so it is cleared once the layer and the folder are set, and
    // again at the end while both still stand.
    LocalSaveStore::ResetState();
    ASSERT_TRUE(LocalSaveStore::Prepare());
    // From the second commit on the main file already exists. Each commit moves the previous
    // content to the backup: after 1, 2, 3 the main file holds 3 and ".bak" holds 2.
    for (int v = 1; v <= 3; ++v) engine::SaveFile::save<int32_t>("CurLevel", v, LocalSaveStore::Settings());
    EXPECT_EQ(engine::SaveFile::load<int32_t>("CurLevel", 0, LocalSaveStore::Settings()), 3);
    auto bak = LocalSaveStore::NewSettings("/d/SaveData.local-v1.es3.bak");
    EXPECT_EQ(engine::SaveFile::load<int32_t>("CurLevel", 0, bak), 2);

    engine::SaveFileSettings pic{"/d/pic.png", engine::SaveEncryption::None, ""};
    engine::SaveFile::writeRaw(pic, engine::asBytes("one"));
    // Only this second write meets an existing file.
    engine::SaveFile::writeRaw(pic, engine::asBytes("two"));
    EXPECT_EQ(engine::SaveFile::readRaw(pic), engine::Bytes({'t', 'w', 'o'}));
    LocalSaveStore::ResetState();
}
