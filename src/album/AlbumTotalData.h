#pragma once
// The album's configuration record: how many albums, how many slots each,
// how many of those start locked (the last ones), and the page titles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"

struct AlbumTotalData {
    static constexpr const char* Address = "Assets/AutoBundles/Config/NotificationData/Album/AlbumTotalData.asset";

    int32_t totalAlbumNum = 7;
    int32_t oneAlbumPictureNum = 4;
    int32_t lockAlbumPictureNum = 2;
    std::vector<std::string> titleTextArray;

    static void describeFields(engine::RecordType<AlbumTotalData>& t) {
        t.setName("AlbumTotalData");
        t.field("totalAlbumNum", &AlbumTotalData::totalAlbumNum);
        t.field("oneAlbumPictureNum", &AlbumTotalData::oneAlbumPictureNum);
        t.field("lockAlbumPictureNum", &AlbumTotalData::lockAlbumPictureNum);
        t.field("titleTextArray", &AlbumTotalData::titleTextArray);
    }
};
