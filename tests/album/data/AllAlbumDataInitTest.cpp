// Normalising a loaded album record to the configured numbers of albums and slots.
#include <gtest/gtest.h>

#include "album/AllAlbumData.h"

namespace {

using Album = AllAlbumData::AlbumData;
using Paths = std::vector<std::optional<std::string>>;

// Holds only for a record made by Init with 4 slots and 2 as its last argument: slots 0 and 1 get
// the path "0", slots 2 and 3 get "-1". The lists are dereferenced without a check, so each must
// be present. Paths(4) is four null entries, not four empty strings.
void expectFreshAlbum(const Album& a) {
    EXPECT_EQ(a.showIndex, -1);
    EXPECT_EQ(*a.picturePathList, (Paths{"0", "0", "-1", "-1"}));
    EXPECT_EQ(*a.sizeList, std::vector<SerializeVector2Int>(4));
    EXPECT_EQ(*a.pictureMd5, Paths(4));
}

}  // namespace

TEST(AllAlbumDataInit, FreshRecordGetsSevenAlbumsOfFourSlots) {
    AllAlbumData d;
    // The record starts without an album list, so Init has to create the list before it can fill
    // it.
    d.Init(7, 4, 2);
    ASSERT_EQ(d.albumDataList->size(), 7u);
    for (const Album& a : *d.albumDataList) expectFreshAlbum(a);
}

TEST(AllAlbumDataInit, ShortRecordsAreExtendedLongerOnesKept) {
    AllAlbumData d;
    // One slot of the four asked for. Slots 1 to 3 are appended with the default for their own
    // index, so slot 1 gets "0" and slots 2 and 3 get "-1".
    Album partial{3, Paths{"CreatePicture/0_0.PNG"}, std::vector<SerializeVector2Int>{{10, 20}}, Paths{"abc"}};
    // Five slots against a limit of four: the whole album has to compare equal afterwards, so
    // nothing may be cut or reset.
    Album large{0, Paths{"a", "b", "c", "d", "e"}, std::vector<SerializeVector2Int>(5, {1, 1}), Paths(5, "m")};
    d.albumDataList = {{partial, large}};
    d.Init(3, 4, 2);
    ASSERT_EQ(d.albumDataList->size(), 3u);
    const Album& a0 = (*d.albumDataList)[0];
    EXPECT_EQ(a0.showIndex, 3);
    EXPECT_EQ(*a0.picturePathList, (Paths{"CreatePicture/0_0.PNG", "0", "-1", "-1"}));
    EXPECT_EQ(*a0.sizeList, (std::vector<SerializeVector2Int>{{10, 20}, {}, {}, {}}));
    EXPECT_EQ(*a0.pictureMd5, (Paths{"abc", std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ((*d.albumDataList)[1], large);
    expectFreshAlbum((*d.albumDataList)[2]);
}

TEST(AllAlbumDataInit, MissingOrShortParallelListsAreRealigned) {
    AllAlbumData d;
    // Paths present, sizes absent, MD5s shorter: every slot keeps its own entries.
    Album a{1, Paths{"p0", "p1"}, std::nullopt, Paths{"m0"}};
    // Sizes longer than the paths: kept, and new slots do not push past them.
    Album b{1, Paths{"p0"}, std::vector<SerializeVector2Int>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, std::nullopt};
    d.albumDataList = {{a, b}};
    d.Init(2, 4, 2);
    const Album& ra = (*d.albumDataList)[0];
    EXPECT_EQ(*ra.picturePathList, (Paths{"p0", "p1", "-1", "-1"}));
    EXPECT_EQ(ra.sizeList->size(), 4u);
    EXPECT_EQ(*ra.pictureMd5, (Paths{"m0", std::nullopt, std::nullopt, std::nullopt}));
    const Album& rb = (*d.albumDataList)[1];
    EXPECT_EQ(*rb.picturePathList, (Paths{"p0", "0", "-1", "-1"}));
    // Five sizes stay beside four paths, so the parallel lists may differ in length after Init. A
    // size keeps its index: entry 1 is still {2, 2} although its path was only just added.
    EXPECT_EQ(rb.sizeList->size(), 5u);
    EXPECT_EQ((*rb.sizeList)[1], (SerializeVector2Int{2, 2}));
    EXPECT_EQ(rb.pictureMd5->size(), 4u);
}
