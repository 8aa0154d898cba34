// Albums survive storage unchanged, including absent lists and null strings.
#include <gtest/gtest.h>

#include <climits>

#include "album/AllAlbumData.h"
#include "core/UtilsPlugin.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfWriter.h"

namespace {

using Album = AllAlbumData::AlbumData;

// The record a new player gets: 7 albums of slots "0", "0", "-1", "-1".
AllAlbumData freshAlbums() {
    // Built by hand instead of through Init, so the storage tests do not depend on how Init fills
    // a record.
    AllAlbumData d;
    // The list is absent until emplace creates it, and push_back below needs it to exist.
    d.albumDataList.emplace();
    for (int i = 0; i < 7; ++i) {
        Album a;
        a.showIndex = -1;
        a.picturePathList = {{"0", "0", "-1", "-1"}};
        a.sizeList = std::vector<SerializeVector2Int>(4);
        a.pictureMd5 = std::vector<std::optional<std::string>>(4);
        d.albumDataList->push_back(a);
    }
    return d;
}

struct Case {
    const char* name;
    AllAlbumData data;
};

// Each case pairs a label with a record. Absent and empty are separate cases because the
// comparison tells them apart: a null list read back as an empty one would fail.
std::vector<Case> cases() {
    std::vector<Case> out;
    out.push_back({"no list", AllAlbumData{}});
    AllAlbumData emptyList;
    emptyList.albumDataList.emplace();
    out.push_back({"empty album list", emptyList});

    AllAlbumData nullLists;
    nullLists.albumDataList = {{Album{-1, std::nullopt, std::nullopt, std::nullopt}}};
    out.push_back({"album with absent lists", nullLists});

    AllAlbumData emptyLists;
    emptyLists.albumDataList = {{Album{-1, {{}}, {{}}, {{}}}, Album{2, {{}}, {{}}, {{}}}}};
    out.push_back({"albums with empty lists", emptyLists});

    AllAlbumData nullStrings;
    // Null strings stand before and after a real one, so a run of nulls that is miscounted on
    // reading would shift the text to another slot.
    nullStrings.albumDataList = {{Album{1, {{std::nullopt, "CreatePicture/0_1.PNG", std::nullopt}},
                                        {{{0, 0}, {800, 600}, {0, 0}}},
                                        {{std::nullopt, "0cc175b9c0f1b6a831c399e269772661", std::nullopt}}}}};
    out.push_back({"null strings", nullStrings});

    out.push_back({"fresh 7 x 4", freshAlbums()});

    AllAlbumData filled = freshAlbums();
    auto& a3 = (*filled.albumDataList)[3];
    a3.showIndex = 1;
    (*a3.picturePathList)[1] = "CreatePicture/3_1.PNG";
    (*a3.sizeList)[1] = {1064, 1064};
    (*a3.pictureMd5)[1] = "900150983cd24fb0d6963f7d28e17f72";
    // A fifth slot: capacity 8 with default padding.
    a3.picturePathList->push_back("CreatePicture/3_4.PNG");
    // A negative number and the largest int show that sizes are stored as signed 32-bit values
    // without range checks. INT_MIN as a showIndex below covers the other end.
    a3.sizeList->push_back({-5, INT_MAX});
    a3.pictureMd5->push_back("f96b697d7cb7938d525a2f31aaf161d0");
    (*filled.albumDataList)[0].showIndex = INT_MIN;
    out.push_back({"several filled albums", filled});

    AllAlbumData texts;
    // Strings above 127 bytes need a length prefix of more than one byte: 300 is stored as AC 02
    // and 130 as 82 01. The Chinese path has more bytes than characters, and "" must not come back
    // as null.
    texts.albumDataList = {{Album{0, {{"相册/图片 1.PNG", std::string(300, 'p'), ""}}, {{{1, 2}, {3, 4}, {5, 6}}},
                                  {{"", std::nullopt, std::string(130, 'm')}}}}};
    out.push_back({"UTF-8, long and empty strings", texts});
    return out;
}

}  // namespace

TEST(AllAlbumDataRoundTrip, EveryShapeComesBackEqual) {
    for (const auto& c : cases()) {
        // Names the case in the output of a failure, since the loop runs them all through the same
        // checks.
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = UtilsPlugin::SerializeObject(c.data);
        const AllAlbumData back = UtilsPlugin::DeserializeObject<AllAlbumData>(bytes);
        EXPECT_EQ(back, c.data);
        // The stored form is stable: writing what was read gives the same bytes.
        EXPECT_EQ(UtilsPlugin::SerializeObject(back), bytes);
    }
}

TEST(AllAlbumDataRoundTrip, AbsentBytesGiveAnAbsentRecord) {
    // An absent optional gives an absent record, which differs from a present record whose album
    // list is absent.
    EXPECT_EQ(UtilsPlugin::DeserializeObject<AllAlbumData>(std::optional<std::vector<uint8_t>>{}), std::nullopt);
    // Declared as an optional on purpose: passing a plain vector would exercise the other form of
    // the call, which returns the record itself.
    const std::optional<std::vector<uint8_t>> stored = UtilsPlugin::SerializeObject(freshAlbums());
    EXPECT_EQ(UtilsPlugin::DeserializeObject<AllAlbumData>(stored), freshAlbums());
}

TEST(AllAlbumDataRoundTrip, SizesConvertWithTheEngineVector) {
    // Both conversions are implicit, one in each direction. Unequal values for x and y would
    // reveal swapped axes.
    const SerializeVector2Int s = engine::Vector2Int{640, 480};
    const engine::Vector2Int v = s;
    EXPECT_EQ(s.x, 640);
    EXPECT_EQ(s.y, 480);
    EXPECT_EQ(v, (engine::Vector2Int{640, 480}));
}
