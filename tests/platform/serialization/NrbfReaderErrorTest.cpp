// Malformed and hostile streams: each gives an NrbfError with a telling message.
#include <gtest/gtest.h>

#include "support/ByteBuilder.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"

using namespace engine;

namespace {

// Starts a stream with a version 1.0 header. Most cases keep the default root id 1 and define
// their main object under that id.
ByteBuilder header(int32_t rootId = 1) {
    ByteBuilder b;
    b.u8(0x00).i32(rootId).i32(-1).i32(1).i32(0);
    return b;
}

// A system class with one member of type Object, whose value record follows.
ByteBuilder holder(ByteBuilder b, int32_t id) {
    b.u8(0x04).i32(id).lps("Holder").i32(1).lps("v").u8(0x02);
    return b;
}

// One broken stream. The message is a fragment to look for in the error text, not the whole text,
// and the name only labels a failure.
struct BadStream {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
};

// Each stream is meant to be sound up to a single fault, so that the reader gets as far as the
// check being tested. Most end in 0x0B, the MessageEnd record, so that a missing end is not what
// gets reported.
std::vector<BadStream> badStreams() {
    std::vector<BadStream> cases;
    cases.push_back({"empty input", {}, "input ends"});
    cases.push_back({"wrong first record", ByteBuilder().u8(0x0B).bytes, "SerializationHeaderRecord"});
    {
        ByteBuilder b;
        b.u8(0x00).i32(1).i32(-1).i32(2).i32(0).u8(0x0B);
        cases.push_back({"unknown version", b.bytes, "unsupported format version 2.0"});
    }
    cases.push_back({"no MessageEnd", ByteBuilder(header()).u8(0x06).i32(1).lps("x").bytes, "input ends"});
    {
        ByteBuilder b = header();
        // The length byte announces 127 bytes, but only two are left.
        b.u8(0x06).i32(1).u8(0x7F).u8('x').u8(0x0B);
        cases.push_back({"string longer than the input", b.bytes, "runs past the end"});
    }
    {
        ByteBuilder b = header();
        // Each length byte carries seven bits, so four of them fill 28 and the fifth may add only
        // three more for a positive int32. 0x0F sets a fourth, which gives 0xFFFFFFFF.
        b.u8(0x06).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F).u8(0x0B);
        cases.push_back({"malformed 5-byte length", b.bytes, "malformed string length"});
    }
    cases.push_back({"unsupported record type", ByteBuilder(header()).u8(0x03).bytes, "(not supported)"});
    cases.push_back({"unknown record type", ByteBuilder(header()).u8(0x63).bytes, "unexpected record type 99"});
    // The root may be defined anywhere in the stream, so its absence shows only at the end.
    cases.push_back({"root never defined", ByteBuilder(header(5)).u8(0x06).i32(1).lps("x").u8(0x0B).bytes,
                     "root object id 5 is not defined"});
    {
        ByteBuilder b = holder(header(), 1);
        // A reference may come before its object, as in the writer's own output, so id 7 can be
        // called undefined only after all records are read.
        b.u8(0x09).i32(7).u8(0x0B);
        cases.push_back({"reference to an undefined object", b.bytes, "undefined object id 7"});
    }
    {
        // Holder 1 -> Holder 2 -> Holder 1.
        ByteBuilder b = holder(header(), 1);
        b.u8(0x09).i32(2);
        b.u8(0x01).i32(2).i32(1).u8(0x09).i32(1);  // ClassWithId 2 using layout 1, v -> 1
        b.u8(0x0B);
        cases.push_back({"reference loop", b.bytes, "reference loop"});
    }
    {
        ByteBuilder b = holder(header(), 1);
        b.u8(0x09).i32(1).u8(0x0B);
        cases.push_back({"object referring to itself", b.bytes, "reference loop"});
    }
    {
        ByteBuilder b = header();
        // The null run matches the array length exactly, so the check against the array's end
        // cannot catch it. A few bytes would otherwise describe over two billion elements.
        b.u8(0x10).i32(1).i32(0x7FFFFFFF).u8(0x0E).i32(0x7FFFFFFF).u8(0x0B);
        cases.push_back({"huge array of nulls", b.bytes, "larger than the input can describe"});
    }
    {
        ByteBuilder b = header();
        // 1 << 28 Int32 values need 1 GiB, while a single byte is left in the input.
        b.u8(0x0F).i32(1).i32(1 << 28).u8(0x08).u8(0x0B);
        cases.push_back({"primitive array past the end", b.bytes, "runs past the end of the input"});
    }
    {
        ByteBuilder b = header();
        b.u8(0x04).i32(1).lps("Big").i32(0x7FFFFFFF).u8(0x0B);
        cases.push_back({"huge member count", b.bytes, "invalid member count"});
    }
    {
        ByteBuilder b = header();
        // The array has two elements and the run claims three nulls.
        b.u8(0x10).i32(1).i32(2).u8(0x0D).u8(3).u8(0x0B);
        cases.push_back({"null run past the array end", b.bytes, "past the end of the array"});
    }
    {
        ByteBuilder b = header();
        b.u8(0x06).i32(1).lps("x").u8(0x0B).u8(0x00);
        cases.push_back({"bytes after MessageEnd", b.bytes, "bytes follow MessageEnd"});
    }
    {
        ByteBuilder b = header();
        // This record carries no member names or types of its own; it borrows them from class
        // record 9, which was never read.
        b.u8(0x01).i32(1).i32(9).u8(0x0B);
        cases.push_back({"ClassWithId without its layout", b.bytes, "unknown class record 9"});
    }
    {
        ByteBuilder b = header();
        b.u8(0x05).i32(1).lps("C").i32(0).i32(4).u8(0x0B);
        cases.push_back({"class in an undefined library", b.bytes, "library id 4 is not defined"});
    }
    {
        ByteBuilder b = header();
        b.u8(0x06).i32(1).lps("x").u8(0x06).i32(1).lps("y").u8(0x0B);
        cases.push_back({"object id defined twice", b.bytes, "defined twice"});
    }
    {
        ByteBuilder b = header();
        // Negative ids are valid for value types nested in another record, as
        // LibraryRecordsMayPrecedeAnyValue shows, but not for a record at the top level.
        b.u8(0x06).i32(-3).lps("x").u8(0x0B);
        cases.push_back({"negative top-level id", b.bytes, "invalid object id -3"});
    }
    {
        // Arrays of objects nested inline 200 deep.
        ByteBuilder b = header();
        // Each array has one element, which is the next array. The stream simply stops after the
        // last one, so the depth limit has to trigger before the reader runs out of input.
        for (int i = 1; i <= 200; ++i) b.u8(0x10).i32(i).i32(1);
        cases.push_back({"nesting too deep", b.bytes, "nested too deeply"});
    }
    {
        ByteBuilder b = header();
        b.u8(0x04).i32(1).lps("S").i32(1).lps("s").u8(0x01);  // member of type String
        b.u8(0x08).u8(0x08).i32(5).u8(0x0B);                  // holding a MemberPrimitiveTyped Int32
        cases.push_back({"primitive where a string is declared", b.bytes, "where a string is declared"});
    }
    {
        ByteBuilder b = header();
        b.u8(0x04).i32(1).lps("S").i32(1).lps("s").u8(0x01);
        // The kind of object 2 is still unknown here, so the declared string type can be checked
        // only once the array below has been read.
        b.u8(0x09).i32(2);                                    // a reference ...
        b.u8(0x10).i32(2).i32(0).u8(0x0B);                    // ... to an array
        cases.push_back({"reference to a non-string for a string", b.bytes, "where a string is declared"});
    }
    {
        ByteBuilder b = header();
        // The fields after the id are array kind 2, rank 2, lengths 1 and 1, and element type
        // String.
        b.u8(0x07).i32(1).u8(0x02).i32(2).i32(1).i32(1).u8(0x01).u8(0x0B);
        cases.push_back({"rectangular array", b.bytes, "only single-dimension arrays"});
    }
    {
        ByteBuilder b = header();
        b.u8(0x0F).i32(1).i32(1).u8(0x05).u8(0x0B);
        cases.push_back({"Decimal primitive", b.bytes, "unsupported primitive type 5"});
    }
    return cases;
}

}  // namespace

// An accepted stream is reported by ADD_FAILURE, and an exception other than NrbfError escapes the
// handler and fails the test. The trace adds the case name to failures reported inside the loop.
TEST(NrbfReaderErrors, EveryMalformedStreamIsACleanError) {
    for (const auto& c : badStreams()) {
        SCOPED_TRACE(c.name);
        try {
            NrbfReader::read(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A library record in a value position is not the value: the reader has to register it and take
// the next record as the member's value. Here class P follows and already relies on library 2.
TEST(NrbfReaderErrors, LibraryRecordsMayPrecedeAnyValue) {
    ByteBuilder b = holder(header(), 1);
    b.u8(0x0C).i32(2).lps("Lib");                                  // BinaryLibrary inside the value position
    b.u8(0x05).i32(-3).lps("P").i32(1).lps("n").u8(0x00).u8(0x08).i32(2).i32(42);
    b.u8(0x0B);
    NrbfGraph g = NrbfReader::read(b.bytes);
    const NrbfClass& p = g.classAt(g.classAt(g.root()).members[0].value.object());
    EXPECT_EQ(p.libraryName, "Lib");
    // P has the negative id -3, the form the writer gives to value types, and reads back as one.
    EXPECT_TRUE(p.valueType);
    EXPECT_EQ(p.members[0].value.primitive().asInt32(), 42);
}

TEST(NrbfReaderErrors, SharedObjectsWithoutLoopsAreAccepted) {
    // Two members referring to one string object: a diamond, not a loop.
    ByteBuilder b = header();
    b.u8(0x04).i32(1).lps("Two").i32(2).lps("a").lps("b").u8(0x01).u8(0x01);
    // The first member holds the string inline under id 2 and the second refers back to it.
    b.u8(0x06).i32(2).lps("same").u8(0x09).i32(2).u8(0x0B);
    NrbfGraph g = NrbfReader::read(b.bytes);
    const NrbfClass& c = g.classAt(g.root());
    // The values hold object references, so both members must lead to the same string object, not
    // to two with equal text.
    EXPECT_EQ(c.members[0].value, c.members[1].value);
}
