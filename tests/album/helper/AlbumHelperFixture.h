#pragma once
// The album helper over a real user-data store in a fresh data folder (the
// user-data fixture), with helpers to plant a stored album and picture files.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "album/AllAlbumData.h"
#include "album/data/AllAlbumDataHelper.h"
#include "core/UtilsPlugin.h"
#include "persistence/userdata/UserDataFixture.h"

class AlbumHelperTest : public UserDataTest {
protected:
    using Album = AllAlbumData::AlbumData;
    using Paths = std::vector<std::optional<std::string>>;

    void SetUp() override {
        AllAlbumDataHelper::Release();
        start();
    }
    void TearDown() override { AllAlbumDataHelper::Release(); }

    // Writes a file beside the save and returns its MD5.
    std::string writePicture(const std::string& relative, const std::string& content) {
        writeFile(dir.path() / relative, content);
        return UtilsPlugin::GetMD5Hash(std::vector<uint8_t>(content.begin(), content.end()));
    }
    static void writeFile(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Stores `data` as the album and forgets the cached model.
    void plantAlbum(const AllAlbumData& data) {
        plant<std::vector<uint8_t>>("AllAlbumData", UtilsPlugin::SerializeObject(data));
        AllAlbumDataHelper::Release();
    }
    static AllAlbumData storedAlbum() {
        return UtilsPlugin::DeserializeObject<AllAlbumData>(storedValue<std::vector<uint8_t>>("AllAlbumData"));
    }

    // A model of `albums` fresh albums of four slots, album 0 given.
    static AllAlbumData modelWith(const Album& first, int albums = 7) {
        AllAlbumData data;
        data.Init(albums, 4, 2);
        (*data.albumDataList)[0] = first;
        return data;
    }
};
