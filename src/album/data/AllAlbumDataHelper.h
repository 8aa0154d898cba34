#pragma once
// The album model in memory and every change to it. The model is loaded from
// the user data on first use, normalised to the configuration and kept for
// the rest of the run; each change is written back at once. Main thread only.
//
// Slot paths are followed only inside the picture folder beside the save
// (AlbumPicturePath): a path that leaves it reads as a missing picture and is
// never read or deleted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "album/AlbumTotalData.h"
#include "album/AllAlbumData.h"
#include "engine/math/Vector.h"

class AllAlbumDataHelper {
public:
    // The cached model; nullopt until loaded and after Release.
    static inline std::optional<AllAlbumData> allAlbumData;

    // The cached model, loaded on first use from the user data's
    // "AllAlbumData" and normalised with the configuration. Throws
    // std::runtime_error when there is no user data or the stored bytes are
    // not an album (nothing is cached then, and nothing is overwritten).
    static AllAlbumData& GetData();

    // The configuration: the record at AlbumTotalData::Address through the
    // scene's asset loader, or the values made in code when it cannot be loaded.
    static std::shared_ptr<AlbumTotalData> LoadAlbumTotalData();

    // Fills slot saveIndex of album albumIndex and makes it the cover. With
    // `save`, stores the model; when that fails the slot and cover are put
    // back and stored again, the new picture is deleted if no slot names it,
    // and the first error is rethrown. Throws std::out_of_range for an album
    // or slot the model does not have.
    static void SetAlbumData(int32_t albumIndex, int32_t saveIndex, const std::string& path, const std::string& md5,
                             engine::Vector2Int size, bool save);
    static void SetAlbumDataAndSave(int32_t albumIndex, int32_t saveIndex, const std::string& path,
                                    const std::string& md5, engine::Vector2Int size) {
        SetAlbumData(albumIndex, saveIndex, path, md5, size, true);
    }

    // Whether the first slot of the album naming `path` holds that very file,
    // intact (it exists and its MD5 is the slot's). saveIndex is that slot, or -1.
    static bool CheckExist(int32_t albumIndex, const std::string& path, int32_t& saveIndex);

    // The slot a new picture goes to without asking: the slot already holding
    // this intact picture, else the first free ("0") slot. False and -1 when
    // every slot holds another picture or is locked.
    static bool TryGetAutomaticSaveIndex(int32_t albumIndex, const std::string& path, int32_t& saveIndex);

    // Deletes the picture file when no slot of any album names it any more.
    // Errors are logged as warnings, never passed on.
    static void DeletePictureIfUnreferenced(const std::string& path);

    // Serialises `data` (the cached model when null; nothing when neither)
    // into the user data. Errors reach the caller.
    static void SaveAllData(const AllAlbumData* data = nullptr);

    // Forgets the cached model; the next GetData loads it again.
    static void Release() { allAlbumData.reset(); }

    // The album of the cached model, nullptr when the index is outside it.
    static AllAlbumData::AlbumData* FindAlbum(int32_t albumIndex);
};
