/*
 * Holds the album model in memory and keeps it in step with the user data and the picture files.
 * GetData loads and caches the model on first use, and SaveAllData writes it back. For a new
 * picture a caller can ask TryGetAutomaticSaveIndex for a slot and pass it to SetAlbumData.
 * FindAlbum looks only at the cache, so GetData has to run before it.
 */
#include "album/data/AllAlbumDataHelper.h"

#include <stdexcept>
#include <utility>

#include "album/AlbumPicturePath.h"
#include "core/AssetLoadManager.h"
#include "core/UtilsPlugin.h"
#include "engine/base/Log.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/UserDataManger.h"

namespace {

UserDataManger& userData() {
    UserDataManger* manager = UserDataManger::Instance.get();
    if (!manager) throw std::runtime_error("AllAlbumDataHelper: the user data is not available");
    return *manager;
}

bool isPicture(const std::optional<std::string>& path) { return path && *path != "0" && *path != "-1"; }

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

// A missing loader, a load error or a null record all end in a default record, so Init then gets 7
// albums, 4 slots and 2 locked.
std::shared_ptr<AlbumTotalData> AllAlbumDataHelper::LoadAlbumTotalData() {
    std::shared_ptr<AlbumTotalData> record;
    if (AssetLoadManager* loader = AssetLoadManager::Instance()) {
        try {
            record = loader->LoadAsset<AlbumTotalData>(AlbumTotalData::Address);
        } catch (const std::exception& e) {
            engine::Log::error(std::string("AlbumTotalData failed to load: ") + e.what());
        }
    }
    return record ? record : std::make_shared<AlbumTotalData>();
}

AllAlbumData& AllAlbumDataHelper::GetData() {
    if (allAlbumData) return *allAlbumData;
    std::shared_ptr<AlbumTotalData> total = LoadAlbumTotalData();
    const auto bytes = userData().GetKey<std::vector<uint8_t>>(UserDataManger::Key::AllAlbumData);
    AllAlbumData data;
    // The key is written at first start; an absent or empty value is a new album.
    if (!bytes.empty()) {
        // A failed read throws before anything is cached, so a later SaveAllData(nullptr) finds no
        // model and does not replace the unreadable data with an empty album.
        try {
            data = UtilsPlugin::DeserializeObject<AllAlbumData>(bytes);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("AllAlbumData cannot be read: ") + e.what());
        }
    }
    // Runs before caching, so users of the cache can rely on the album list and its per-slot lists
    // being present.
    data.Init(total->totalAlbumNum, total->oneAlbumPictureNum, total->lockAlbumPictureNum);
    allAlbumData = std::move(data);
    return *allAlbumData;
}

// The pointer leads into the cached vector, so it holds only while that vector is not resized or
// replaced.
AllAlbumData::AlbumData* AllAlbumDataHelper::FindAlbum(int32_t albumIndex) {
    if (!allAlbumData || !allAlbumData->albumDataList || albumIndex < 0) return nullptr;
    auto& list = *allAlbumData->albumDataList;
    return static_cast<size_t>(albumIndex) < list.size() ? &list[albumIndex] : nullptr;
}

void AllAlbumDataHelper::SetAlbumData(int32_t albumIndex, int32_t saveIndex, const std::string& path,
                                      const std::string& md5, engine::Vector2Int size, bool save) {
    GetData();
    AllAlbumData::AlbumData* album = FindAlbum(albumIndex);
    if (!album) throw std::out_of_range("SetAlbumData: no album " + std::to_string(albumIndex));
    if (saveIndex < 0 || !album->picturePathList || static_cast<size_t>(saveIndex) >= album->picturePathList->size())
        throw std::out_of_range("SetAlbumData: album " + std::to_string(albumIndex) + " has no slot " +
                                std::to_string(saveIndex));
    const size_t slot = static_cast<size_t>(saveIndex);
    auto& paths = *album->picturePathList;
    // Dereferenced and indexed without a check: Init has made both lists at least as long as the
    // path list.
    auto& md5s = *album->pictureMd5;
    auto& sizes = *album->sizeList;
    const int32_t oldShowIndex = album->showIndex;
    const std::optional<std::string> oldPath = paths[slot];
    const std::optional<std::string> oldMd5 = md5s[slot];
    const SerializeVector2Int oldSize = sizes[slot];

    album->showIndex = saveIndex;
    paths[slot] = path;
    md5s[slot] = md5;
    sizes[slot] = SerializeVector2Int(size);
    if (!save) return;
    try {
        SaveAllData(nullptr);
    } catch (...) {
        // `album` stays valid: saving never changes the model's lists.
        album->showIndex = oldShowIndex;
        paths[slot] = oldPath;
        md5s[slot] = oldMd5;
        sizes[slot] = oldSize;
        try {
            // Saves the restored values, since the failed attempt may already have changed the
            // stored ones. A second failure is only logged, so that the first exception is the one
            // rethrown.
            SaveAllData(nullptr);
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("Album metadata rollback persistence failed: ") + e.what());
        }
        // Comes after the rollback, when this slot no longer names the new path unless it already
        // did; earlier, the slot itself would count as a reference and the file would stay.
        DeletePictureIfUnreferenced(path);
        throw;
    }
}

// A path match is not enough: the file must exist and its current MD5 must equal the stored one,
// so a changed or deleted picture counts as not present. saveIndex stays -1 on each false result.
bool AllAlbumDataHelper::CheckExist(int32_t albumIndex, const std::string& path, int32_t& saveIndex) {
    saveIndex = -1;
    GetData();
    const AllAlbumData::AlbumData* album = FindAlbum(albumIndex);
    if (!album || !album->picturePathList) return false;
    const auto& paths = *album->picturePathList;
    for (size_t s = 0; s < paths.size(); ++s) {
        if (!paths[s] || *paths[s] != path) continue;
        // Only the first slot naming the path counts.
        if (!album->pictureMd5 || s >= album->pictureMd5->size()) return false;
        const std::optional<std::string>& md5 = (*album->pictureMd5)[s];
        const std::optional<std::string> file = AlbumPicturePath::Resolve(path);
        if (!md5 || !file || !engine::SaveFile::fileExists(*file)) return false;
        try {
            if (UtilsPlugin::GetMD5Hash(*file) != *md5) return false;
        } catch (const std::exception&) {
            return false;
        }
        saveIndex = static_cast<int32_t>(s);
        return true;
    }
    return false;
}

// Reuses the slot that already holds this picture, else takes the first "0" slot: with one picture
// followed by "0", "0", "-1", a new picture gets index 1. Locked slots are passed over.
bool AllAlbumDataHelper::TryGetAutomaticSaveIndex(int32_t albumIndex, const std::string& path, int32_t& saveIndex) {
    if (CheckExist(albumIndex, path, saveIndex)) return true;
    saveIndex = -1;
    const AllAlbumData::AlbumData* album = FindAlbum(albumIndex);
    if (!album || !album->picturePathList) return false;
    const auto& paths = *album->picturePathList;
    for (size_t s = 0; s < paths.size(); ++s) {
        if (paths[s] && *paths[s] == "0") {
            saveIndex = static_cast<int32_t>(s);
            return true;
        }
    }
    return false;
}

void AllAlbumDataHelper::DeletePictureIfUnreferenced(const std::string& path) {
    if (isBlank(path) || path == "0" || path == "-1") return;
    try {
        const AllAlbumData& data = GetData();
        // Searches all albums, since two slots may name the same file; one remaining reference
        // keeps it.
        for (const auto& album : *data.albumDataList) {
            if (!album.picturePathList) continue;
            for (const auto& p : *album.picturePathList)
                if (isPicture(p) && *p == path) return;
        }
        const std::optional<std::string> file = AlbumPicturePath::Resolve(path);
        if (!file) {
            engine::Log::warning("Album old picture cleanup skipped, not a picture of the album: " + path);
            return;
        }
        if (!engine::SaveFile::fileExists(*file)) return;
        engine::SaveFileSettings settings;
        settings.path = *file;
        engine::SaveFile::deleteFile(settings);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("Album old picture cleanup failed: ") + e.what());
    }
}

// Null means the cached model, and without one there is nothing to write. A given record is
// written without replacing the cache.
void AllAlbumDataHelper::SaveAllData(const AllAlbumData* data) {
    if (!data) {
        if (!allAlbumData) return;
        data = &*allAlbumData;
    }
    userData().SetKey<std::vector<uint8_t>>(UserDataManger::Key::AllAlbumData, UtilsPlugin::SerializeObject(*data));
}
