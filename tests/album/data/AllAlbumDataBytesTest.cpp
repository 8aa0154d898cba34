// The stored form of the album, byte for byte, from the published layouts.
#include <gtest/gtest.h>

#include "support/ByteBuilder.h"
#include "album/AllAlbumData.h"
#include "core/UtilsPlugin.h"

namespace {

const std::string kLib = "Velmora, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kCore = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kAlbumList = "System.Collections.Generic.List`1[[AllAlbumData+AlbumData, " + kLib + "]]";
const std::string kStringList = "System.Collections.Generic.List`1[[System.String, " + kCore + "]]";
const std::string kSizeList = "System.Collections.Generic.List`1[[SerializeVector2Int, " + kLib + "]]";

// Header, library and the root record up to its member value.
ByteBuilder rootPrefix() {
    ByteBuilder b;
    // SerializationHeaderRecord: RootId 1, HeaderId -1, version 1.0
    b.u8(0x00).i32(1).i32(-1).i32(1).i32(0);
    // BinaryLibrary: LibraryId 2
    b.u8(0x0C).i32(2).lps(kLib);
    // ClassWithMembersAndTypes: ObjectId 1, "AllAlbumData", 1 member "albumDataList" of SystemClass List`1, LibraryId 2
    b.u8(0x05).i32(1).lps("AllAlbumData").i32(1).lps("albumDataList").u8(0x03).lps(kAlbumList).i32(2);
    return b;
}

// The _items/_size/_version member table of a list record.
void listMembers(ByteBuilder& b) { b.i32(3).lps("_items").lps("_size").lps("_version"); }

}  // namespace

TEST(AllAlbumDataBytes, EmptyRecordIsRootWithNullList) {
    ByteBuilder b = rootPrefix();
    b.u8(0x0A);  // albumDataList: ObjectNull
    b.u8(0x0B);  // MessageEnd
    EXPECT_EQ(UtilsPlugin::SerializeObject(AllAlbumData{}), b.bytes);
    EXPECT_EQ(UtilsPlugin::DeserializeObject<AllAlbumData>(b.bytes), AllAlbumData{});
}

TEST(AllAlbumDataBytes, OneAlbumWithOneSlot) {
    AllAlbumData data;
    AllAlbumData::AlbumData album;
    album.showIndex = 0;
    album.picturePathList = {{"CreatePicture/1_0.PNG"}};
    album.sizeList = {{SerializeVector2Int(1064, 1064)}};
    album.pictureMd5 = std::vector<std::optional<std::string>>{std::nullopt};
    data.albumDataList = {{album}};

    ByteBuilder b = rootPrefix();
    b.u8(0x09).i32(3);  // albumDataList: MemberReference 3
    // SystemClassWithMembersAndTypes 3: List`1 of AlbumData; _items Class "AllAlbumData+AlbumData[]" (library 2)
    b.u8(0x04).i32(3).lps(kAlbumList);
    listMembers(b);
    b.u8(0x04).u8(0x00).u8(0x00).lps("AllAlbumData+AlbumData[]").i32(2).u8(0x08).u8(0x08);
    b.u8(0x09).i32(4).i32(1).i32(1);  // _items -> 4, _size 1, _version 1
    // BinaryArray 4: Single, rank 1, length 4 (capacity), elements Class "AllAlbumData+AlbumData" (library 2)
    b.u8(0x07).i32(4).u8(0x00).i32(1).i32(4).u8(0x04).lps("AllAlbumData+AlbumData").i32(2);
    b.u8(0x09).i32(5);   // element 0: MemberReference 5
    b.u8(0x0D).u8(3);    // ObjectNullMultiple256: 3 unused slots
    // ClassWithMembersAndTypes 5: AllAlbumData+AlbumData with four members
    b.u8(0x05).i32(5).lps("AllAlbumData+AlbumData").i32(4);
    b.lps("showIndex").lps("picturePathList").lps("sizeList").lps("pictureMd5");
    b.u8(0x00).u8(0x03).u8(0x03).u8(0x03);                      // Primitive, SystemClass x3
    b.u8(0x08).lps(kStringList).lps(kSizeList).lps(kStringList);  // Int32, list class names
    b.i32(2);                                                    // LibraryId
    b.i32(0).u8(0x09).i32(6).u8(0x09).i32(7).u8(0x09).i32(8);    // showIndex 0, references 6, 7, 8
    // SystemClassWithMembersAndTypes 6: List`1 of String, _items StringArray
    b.u8(0x04).i32(6).lps(kStringList);
    listMembers(b);
    b.u8(0x06).u8(0x00).u8(0x00).u8(0x08).u8(0x08);
    b.u8(0x09).i32(9).i32(1).i32(1);
    // SystemClassWithMembersAndTypes 7: List`1 of SerializeVector2Int, _items Class "SerializeVector2Int[]"
    b.u8(0x04).i32(7).lps(kSizeList);
    listMembers(b);
    b.u8(0x04).u8(0x00).u8(0x00).lps("SerializeVector2Int[]").i32(2).u8(0x08).u8(0x08);
    b.u8(0x09).i32(10).i32(1).i32(1);
    // ClassWithId 8 with the layout of record 6 (pictureMd5)
    b.u8(0x01).i32(8).i32(6);
    b.u8(0x09).i32(11).i32(1).i32(1);
    // ArraySingleString 9, length 4: the path, then 3 nulls
    b.u8(0x11).i32(9).i32(4).u8(0x06).i32(12).lps("CreatePicture/1_0.PNG").u8(0x0D).u8(3);
    // BinaryArray 10 of SerializeVector2Int, length 4; value types inline with negative ids
    b.u8(0x07).i32(10).u8(0x00).i32(1).i32(4).u8(0x04).lps("SerializeVector2Int").i32(2);
    b.u8(0x05).i32(-13).lps("SerializeVector2Int").i32(2).lps("x").lps("y").u8(0x00).u8(0x00).u8(0x08).u8(0x08);
    b.i32(2).i32(1064).i32(1064);
    b.u8(0x01).i32(-14).i32(-13).i32(0).i32(0);  // padding (0, 0) as ClassWithId
    b.u8(0x01).i32(-15).i32(-13).i32(0).i32(0);
    b.u8(0x01).i32(-16).i32(-13).i32(0).i32(0);
    // ArraySingleString 11, length 4, all null
    b.u8(0x11).i32(11).i32(4).u8(0x0D).u8(4);
    b.u8(0x0B);  // MessageEnd

    EXPECT_EQ(UtilsPlugin::SerializeObject(data), b.bytes);
    EXPECT_EQ(UtilsPlugin::DeserializeObject<AllAlbumData>(b.bytes), data);
}
