/*
 * Grows the stored album lists up to the configured counts, so that a slot valid in the path list
 * is also valid in the size and MD5 lists; entries already present keep their values.
 */
#include "album/AllAlbumData.h"

void AllAlbumData::Init(int32_t totalAlbumNum, int32_t oneAlbumPictureNum, int32_t lockAlbumPictureNum) {
    if (!albumDataList) albumDataList.emplace();
    while (static_cast<int64_t>(albumDataList->size()) < totalAlbumNum) {
        AlbumData album;
        album.showIndex = -1;
        albumDataList->push_back(std::move(album));
    }
    // With 4 slots of which 2 are locked this gives 2: new slots 0 and 1 get "0", new slots 2 and
    // 3 get "-1".
    const int64_t firstLocked = static_cast<int64_t>(oneAlbumPictureNum) - lockAlbumPictureNum;
    for (AlbumData& album : *albumDataList) {
        if (!album.picturePathList) album.picturePathList.emplace();
        if (!album.sizeList) album.sizeList.emplace();
        if (!album.pictureMd5) album.pictureMd5.emplace();
        auto& paths = *album.picturePathList;
        // Existing slots are levelled before new ones are added; the loop below appends at most
        // one entry per new slot, so an earlier gap would stay.
        if (album.sizeList->size() < paths.size()) album.sizeList->resize(paths.size());
        if (album.pictureMd5->size() < paths.size()) album.pictureMd5->resize(paths.size());
        while (static_cast<int64_t>(paths.size()) < oneAlbumPictureNum) {
            const size_t slot = paths.size();
            paths.emplace_back(static_cast<int64_t>(slot) >= firstLocked ? "-1" : "0");
            // A longer size or MD5 list already has an entry for this slot.
            if (album.sizeList->size() <= slot) album.sizeList->emplace_back();
            if (album.pictureMd5->size() <= slot) album.pictureMd5->emplace_back(std::nullopt);
        }
    }
}
