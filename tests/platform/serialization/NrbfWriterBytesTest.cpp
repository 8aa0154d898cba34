// The writer's output for a small graph, against a byte sequence written out
// by hand from the published record layouts.
#include <gtest/gtest.h>

#include "support/ByteBuilder.h"
#include "DemoGraph.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfGenericList.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

using namespace engine;
using namespace demo;

namespace {

std::vector<uint8_t> demoBytes() {
    ByteBuilder b;
    // SerializationHeaderRecord: RecordTypeEnum 0, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
    b.u8(0x00).i32(1).i32(-1).i32(1).i32(0);
    // BinaryLibrary: RecordTypeEnum 12, LibraryId 2, LibraryName
    b.u8(0x0C).i32(2).lps(kLib);
    // ClassWithMembersAndTypes: RecordTypeEnum 5, ClassInfo(ObjectId 1, Name, MemberCount 5, MemberNames)
    b.u8(0x05).i32(1).lps("Demo.Box").i32(5).lps("count").lps("label").lps("tags").lps("corners").lps("note");
    //   MemberTypeInfo: BinaryTypeEnums Primitive, String, SystemClass, Class, String
    b.u8(0x00).u8(0x01).u8(0x03).u8(0x04).u8(0x01);
    //   AdditionalInfos: Int32; (none); class name; ClassTypeInfo(TypeName, LibraryId 2); (none)
    b.u8(0x08).lps(kStringList).lps("Demo.Point[]").i32(2);
    //   LibraryId 2
    b.i32(2);
    //   count: Int32 7
    b.i32(7);
    //   label: BinaryObjectString(RecordTypeEnum 6, ObjectId 3, Value "hi")
    b.u8(0x06).i32(3).lps("hi");
    //   tags: MemberReference(RecordTypeEnum 9, IdRef 4)
    b.u8(0x09).i32(4);
    //   corners: MemberReference(IdRef 5)
    b.u8(0x09).i32(5);
    //   note: ObjectNull(RecordTypeEnum 10)
    b.u8(0x0A);
    // SystemClassWithMembersAndTypes (4): the list, ObjectId 4, 3 members
    b.u8(0x04).i32(4).lps(kStringList).i32(3).lps("_items").lps("_size").lps("_version");
    //   BinaryTypeEnums StringArray, Primitive, Primitive; AdditionalInfos Int32, Int32
    b.u8(0x06).u8(0x00).u8(0x00).u8(0x08).u8(0x08);
    //   _items: MemberReference(IdRef 6); _size 5; _version 5
    b.u8(0x09).i32(6).i32(5).i32(5);
    // BinaryArray (7): ObjectId 5, BinaryArrayTypeEnum Single, Rank 1, Lengths {2},
    //   TypeEnum Class, ClassTypeInfo("Demo.Point", LibraryId 2)
    b.u8(0x07).i32(5).u8(0x00).i32(1).i32(2).u8(0x04).lps("Demo.Point").i32(2);
    //   element 0: ClassWithMembersAndTypes, ObjectId -7 (value type), "Demo.Point", members x, y
    b.u8(0x05).i32(-7).lps("Demo.Point").i32(2).lps("x").lps("y").u8(0x00).u8(0x00).u8(0x08).u8(0x08).i32(2);
    b.i32(1).i32(2);
    //   element 1: ClassWithId(RecordTypeEnum 1, ObjectId -8, MetadataId -7), x 3, y 4
    b.u8(0x01).i32(-8).i32(-7).i32(3).i32(4);
    // ArraySingleString (17): ObjectId 6, Length 8 (the list's capacity)
    b.u8(0x11).i32(6).i32(8);
    //   "a" as BinaryObjectString ObjectId 9
    b.u8(0x06).i32(9).lps("a");
    //   ObjectNullMultiple256 (13), NullCount 2
    b.u8(0x0D).u8(2);
    //   "a" again: MemberReference(IdRef 9)
    b.u8(0x09).i32(9);
    //   "b": BinaryObjectString ObjectId 10
    b.u8(0x06).i32(10).lps("b");
    //   unused capacity: ObjectNullMultiple256, NullCount 3
    b.u8(0x0D).u8(3);
    // MessageEnd (11)
    b.u8(0x0B);
    return b.bytes;
}

}  // namespace

TEST(NrbfWriterBytes, SmallGraphMatchesHandDecodedRecords) {
    EXPECT_EQ(NrbfWriter::write(demoGraph()), demoBytes());
}

TEST(NrbfWriterBytes, HandDecodedRecordsReadBackAsTheGraph) {
    NrbfGraph g = NrbfReader::read(demoBytes());
    const NrbfClass& box = g.classAt(g.root());
    EXPECT_EQ(box.name, "Demo.Box");
    EXPECT_EQ(box.libraryName, kLib);
    ASSERT_EQ(box.members.size(), 5u);
    EXPECT_EQ(box.members[0].value.primitive().asInt32(), 7);
    EXPECT_EQ(g.stringAt(box.members[1].value.object()).value, "hi");
    EXPECT_TRUE(box.members[4].value.isNull());

    auto tags = nrbfListElements(g, box.members[2].value.object(), NrbfTypeInfo::string());
    ASSERT_EQ(tags.size(), 5u);
    EXPECT_EQ(g.stringAt(tags[0].object()).value, "a");
    EXPECT_TRUE(tags[1].isNull());
    EXPECT_TRUE(tags[2].isNull());
    EXPECT_EQ(tags[3].object(), tags[0].object());  // one shared string object
    EXPECT_EQ(g.stringAt(tags[4].object()).value, "b");

    const NrbfArray& corners = g.arrayAt(box.members[3].value.object());
    ASSERT_EQ(corners.elements.size(), 2u);
    const NrbfClass& p1 = g.classAt(corners.elements[1].object());
    EXPECT_TRUE(p1.valueType);
    EXPECT_EQ(p1.name, "Demo.Point");
    EXPECT_EQ(p1.members[0].value.primitive().asInt32(), 3);
    EXPECT_EQ(p1.members[1].value.primitive().asInt32(), 4);

    // Reading and writing again gives the same bytes.
    EXPECT_EQ(NrbfWriter::write(g), demoBytes());
}

TEST(NrbfWriterBytes, LongNullRunsUseObjectNullMultiple) {
    NrbfGraph g;
    std::vector<NrbfValue> elements(300);
    elements[0] = g.addString("x");
    g.setRoot(g.add(NrbfArray{NrbfTypeInfo::string(), elements}));
    ByteBuilder b;
    b.u8(0x00).i32(1).i32(-1).i32(1).i32(0);        // header
    b.u8(0x11).i32(1).i32(300);                     // ArraySingleString, ObjectId 1, Length 300
    b.u8(0x06).i32(2).lps("x");                     // BinaryObjectString
    b.u8(0x0E).i32(299);                            // ObjectNullMultiple (14), NullCount 299
    b.u8(0x0B);                                     // MessageEnd
    EXPECT_EQ(NrbfWriter::write(g), b.bytes);
    NrbfGraph back = NrbfReader::read(b.bytes);
    EXPECT_EQ(back.arrayAt(back.root()).elements.size(), 300u);
    EXPECT_TRUE(back.arrayAt(back.root()).elements[299].isNull());
}

TEST(NrbfWriterBytes, EmptyListsOfOneElementTypeShareTheirArray) {
    NrbfGraph g;
    NrbfListBuilder lists(g);
    NrbfRef l1 = lists.add(NrbfTypeInfo::string(), {});
    NrbfRef l2 = lists.add(NrbfTypeInfo::string(), {});
    EXPECT_EQ(g.classAt(l1).members[0].value, g.classAt(l2).members[0].value);
    EXPECT_EQ(nrbfListCapacity(0), 0u);
    EXPECT_EQ(nrbfListCapacity(1), 4u);
    EXPECT_EQ(nrbfListCapacity(4), 4u);
    EXPECT_EQ(nrbfListCapacity(5), 8u);
    EXPECT_EQ(nrbfListCapacity(17), 32u);
}

TEST(NrbfWriterBytes, MismatchedMemberValuesAreRefused) {
    NrbfGraph g;
    NrbfClass c{"Demo.Bad", kLib, false, {}};
    c.members = {{"n", kInt32, NrbfValue::null()}};
    g.setRoot(g.add(std::move(c)));
    EXPECT_THROW(NrbfWriter::write(g), NrbfError);

    NrbfGraph g2;
    NrbfClass c2{"Demo.Bad", kLib, false, {}};
    c2.members = {{"s", NrbfTypeInfo::string(), g2.add(NrbfArray{NrbfTypeInfo::string(), {}})}};
    g2.setRoot(g2.add(std::move(c2)));
    EXPECT_THROW(NrbfWriter::write(g2), NrbfError);

    EXPECT_THROW(NrbfWriter::write(NrbfGraph{}), NrbfError);
}
