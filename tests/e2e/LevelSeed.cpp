// Seeds a data folder with a save whose current level is N, as a player who
// has reached that level leaves it: level-seed DIR N.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/Settings.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: level-seed DIR LEVEL\n";
        return 64;
    }
    const std::filesystem::path dir = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(dir);
    engine::Settings::global().set(LocalSaveStore::DataDirSetting, dir.string());
    if (!LocalSaveStore::Prepare()) {
        std::cerr << "level-seed: the save store is not ready\n";
        return 1;
    }
    engine::SaveFile::save<int32_t>("CurLevel", std::stoi(argv[2]), LocalSaveStore::Settings());
    return 0;
}
