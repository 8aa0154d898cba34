// Stored bytes of another shape are refused with an NrbfError.
#include <gtest/gtest.h>

#include <random>

#include "album/AllAlbumData.h"
#include "album/StoredLibrary.h"
#include "core/UtilsPlugin.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfGenericList.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

using namespace engine;

namespace {

// Two slots, the first filled and the second empty, so both string lists have two entries. The
// edits below rely on this small known shape.
AllAlbumData oneAlbum() {
    AllAlbumData d;
    d.albumDataList = {{AllAlbumData::AlbumData{0, {{"CreatePicture/0_0.PNG", "0"}}, {{{10, 20}, {0, 0}}},
                                                {{"0cc175b9c0f1b6a831c399e269772661", std::nullopt}}}}};
    return d;
}

// Turns a refusal into its message so that tests can search it. Bytes that decode give "(no
// error)", which contains none of the searched texts. An exception of another type passes through
// and fails the test.
std::string failureOf(const std::vector<uint8_t>& bytes) {
    try {
        UtilsPlugin::DeserializeObject<AllAlbumData>(bytes);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "(no error)";
}

// The album's graph after `edit`, written out.
template <class Edit>
std::vector<uint8_t> edited(Edit edit) {
    NrbfGraph g;
    // The graph is built by the same mapping that stores a real album, then changed before it is
    // written. The result is therefore a well-formed stream that differs only in shape, and the
    // refusal comes from the mapping's checks and not from damaged bytes.
    g.setRoot(NrbfMapping<AllAlbumData>::write(g, oneAlbum()));
    edit(g);
    return NrbfWriter::write(g);
}

// Returns the first match in node order, as a reference into the graph, so changes to it reach the
// written bytes. A name that is not found throws, which stops a test from passing on an unedited
// graph.
NrbfClass& classNamed(NrbfGraph& g, const std::string& name) {
    for (uint32_t i = 0; i < g.size(); ++i)
        if (auto* c = std::get_if<NrbfClass>(&g.at(NrbfRef{i})); c && c->name == name) return *c;
    throw std::logic_error("no class " + name);
}

}  // namespace

TEST(AllAlbumDataShape, RootOfAnotherTypeIsRefused) {
    NrbfGraph g;
    // The library and the member name are those of a real album record, so the class name is the
    // difference the message has to report.
    NrbfClass other{"OtherRecord", StoredLibraryName, false, {}};
    other.members = {{"albumDataList", NrbfTypeInfo::string(), NrbfValue::null()}};
    g.setRoot(g.add(std::move(other)));
    EXPECT_NE(failureOf(NrbfWriter::write(g)).find("expected class AllAlbumData"), std::string::npos);

    const auto sizeBytes = UtilsPlugin::SerializeObject(SerializeVector2Int{1, 2});
    EXPECT_NE(failureOf(sizeBytes).find("found class SerializeVector2Int"), std::string::npos);

    NrbfGraph s;
    // A root that is a string and no class at all; having the class name as its text must not
    // help.
    s.setRoot(s.addString("AllAlbumData"));
    EXPECT_NE(failureOf(NrbfWriter::write(s)).find("found string"), std::string::npos);
}

TEST(AllAlbumDataShape, MembersOutOfOrderOrRetypedAreRefused) {
    auto swapped = edited([](NrbfGraph& g) {
        auto& m = classNamed(g, AllAlbumData::AlbumData::ClassName).members;
        // Members are matched by position. Swapping entries 1 and 2 moves name, type and value
        // together, so the stream stays consistent and sizeList is found where picturePathList
        // belongs.
        std::swap(m[1], m[2]);
    });
    EXPECT_NE(failureOf(swapped).find("member 1 is sizeList"), std::string::npos) << failureOf(swapped);

    auto retyped = edited([](NrbfGraph& g) {
        auto& m = classNamed(g, AllAlbumData::AlbumData::ClassName).members[0];
        // Type and value change together to keep the stream valid. The value 0 would fit an Int32,
        // so the refusal has to come from the declared type.
        m.type = NrbfTypeInfo::primitive(NrbfPrimitiveType::Int64);
        m.value = NrbfPrimitive::ofInt64(0);
    });
    EXPECT_NE(failureOf(retyped).find("member 0 is showIndex of Int64"), std::string::npos);

    auto otherLibrary = edited([](NrbfGraph& g) { classNamed(g, AllAlbumData::ClassName).libraryName = "Other"; });
    EXPECT_NE(failureOf(otherLibrary).find("of library Other"), std::string::npos);
}

TEST(AllAlbumDataShape, ListSizeBeyondItsItemsIsRefused) {
    auto bytes = edited([](NrbfGraph& g) {
        // Member 1 of a list record is _size, after _items. Both string lists of this album hold
        // two entries, so 99 is far beyond the items whichever one is found first.
        auto& size = classNamed(g, nrbfListTypeName(NrbfTypeInfo::string())).members[1];
        size.value = NrbfPrimitive::ofInt32(99);
    });
    EXPECT_NE(failureOf(bytes).find("outside the capacity"), std::string::npos);
}

TEST(AllAlbumDataShape, OneLargeStringReferencedEverywhereIsRefused) {
    // 100 KB once in the stream, referred to from 2000 slots: 200 MB if copied.
    auto bytes = edited([](NrbfGraph& g) {
        auto& paths = classNamed(g, AllAlbumData::AlbumData::ClassName).members[1];
        // The string is added once and the list repeats its reference. At 5 bytes a reference,
        // 2000 slots take 10,000 bytes, which with the 102,400 of text stays below the 122,880
        // checked below.
        const NrbfRef big = g.addString(std::string(100 * 1024, 'x'));
        NrbfListBuilder lists(g);
        paths.value = lists.add(NrbfTypeInfo::string(), std::vector<NrbfValue>(2000, big));
    });
    EXPECT_LT(bytes.size(), 120u * 1024);
    EXPECT_NE(failureOf(bytes).find("shared objects too often"), std::string::npos) << failureOf(bytes);
}

TEST(AllAlbumDataShape, CorruptedAlbumBytesFailCleanly) {
    AllAlbumData seedData = oneAlbum();
    for (int i = 0; i < 6; ++i) seedData.albumDataList->push_back(seedData.albumDataList->front());
    const std::vector<uint8_t> seed = UtilsPlugin::SerializeObject(seedData);
    // A fixed seed makes the 5000 rounds the same in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    int decoded = 0, refused = 0;
    for (int i = 0; i < 5000; ++i) {
        // Each round damages a fresh copy with one to three edits, so damage does not add up from
        // round to round.
        std::vector<uint8_t> b = seed;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % b.size();
            // The four kinds of damage are a flipped bit, an overwritten byte, a cut tail and an
            // inserted byte. The last two also shift or remove what later records depend on.
            switch (rng() % 4) {
            case 0: b[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
            case 1: b[at] = static_cast<uint8_t>(rng()); break;
            case 2: b.resize(at); break;
            default: b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng())); break;
            }
            // Cutting at position 0 leaves nothing, and another edit would then compute rng() % 0.
            if (b.empty()) break;
        }
        try {
            UtilsPlugin::DeserializeObject<AllAlbumData>(b);
            ++decoded;
        } catch (const NrbfError&) {
            // NrbfError is the one accepted way to fail. Another standard exception, such as a
            // failed allocation, is reported by the handler below.
            ++refused;
        } catch (const std::exception& ex) {
            ADD_FAILURE() << "escaped " << ex.what();
        }
    }
    // Both outcomes must occur, or the loop would prove little: some edits only alter text or
    // numbers and still decode, others break the structure.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}
