// Seeds a data folder with an album of two pictures, as dress levels would
// leave it: album-seed DIR writes DIR's save with album 0 holding
// CreatePicture/0_first.PNG (slot 0) and CreatePicture/0_cover.PNG (slot 1,
// the cover), and the two picture files.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "album/AllAlbumData.h"
#include "core/UtilsPlugin.h"
#include "engine/base/Settings.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"

namespace {

// Encodes a checkerboard of 8-pixel squares as PNG bytes. Pixel (0, 0) gives 0 and takes colour b,
// pixel (8, 0) gives 1 and takes colour a, so two colour pairs make two pictures that are easy to
// tell apart.
std::vector<uint8_t> picture(engine::Color32 a, engine::Color32 b) {
    engine::Texture2D t(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) t.setPixel(x, y, (x / 8 + y / 8) % 2 ? a : b);
    return engine::PngCodec::encode(t);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: album-seed DIR\n";
        return 64;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::absolute(argv[1]);
    // Creates DIR as well when it is missing. The file streams below do not create folders.
    fs::create_directories(dir / "CreatePicture");
    // The folder has to be set before Prepare, so that the store is set up in DIR and not in a
    // default place.
    engine::Settings::global().set(LocalSaveStore::DataDirSetting, dir.string());
    if (!LocalSaveStore::Prepare()) {
        std::cerr << "album-seed: the save store is not ready\n";
        return 1;
    }
    AllAlbumData data;
    // Gives album 0 four entries in each list, which the at() calls below need for slots 0 and 1.
    data.Init(7, 4, 2);
    auto& album = data.albumDataList->at(0);
    const struct {
        int slot;
        const char* path;
        std::vector<uint8_t> png;
    } pictures[] = {{0, "CreatePicture/0_first.PNG", picture({236, 96, 132, 255}, {255, 240, 244, 255})},
                    {1, "CreatePicture/0_cover.PNG", picture({86, 150, 226, 255}, {240, 190, 70, 255})}};
    for (const auto& p : pictures) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the record that names it is saved.
        std::ofstream(dir / p.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(p.png.data()), static_cast<std::streamsize>(p.png.size()));
        album.picturePathList->at(p.slot) = p.path;
        // The hash is taken over the same PNG bytes that went into the file, not over the pixels.
        album.pictureMd5->at(p.slot) = UtilsPlugin::GetMD5Hash(p.png);
        album.sizeList->at(p.slot) = {64, 64};
        // Set on each pass, so the last picture wins and showIndex ends as 1, the cover.
        album.showIndex = p.slot;
    }
    engine::SaveFile::save<std::vector<uint8_t>>("AllAlbumData", UtilsPlugin::SerializeObject(data),
                                                 LocalSaveStore::Settings());
    return 0;
}
