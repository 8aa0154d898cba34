// Thousands of mutated streams: the reader either accepts them or throws
// NrbfError; nothing else escapes, and under the sanitizer build nothing
// crashes, leaks or reads out of bounds.
#include <gtest/gtest.h>

#include <random>

#include "DemoGraph.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

using namespace engine;

namespace {

// Valid streams to start the mutations from. The first covers the mixed records of the demo graph,
// the second nested lists with shared strings, null cells and an empty row.
std::vector<std::vector<uint8_t>> seeds() {
    std::vector<std::vector<uint8_t>> out;
    out.push_back(NrbfWriter::write(demo::demoGraph()));
    // Many lists, including empty ones sharing their array.
    NrbfGraph g;
    NrbfListBuilder lists(g);
    std::vector<NrbfValue> rows;
    for (int i = 0; i < 6; ++i) {
        std::vector<NrbfValue> cells;
        // Row i has i cells, with nulls at odd positions: row 5 is "0", null, "2", null, "4".
        // Interning makes the rows share their strings, so the stream contains references between
        // lists.
        for (int j = 0; j < i; ++j) cells.push_back(j % 2 ? NrbfValue::null() : NrbfValue(g.internString(std::to_string(j))));
        rows.push_back(lists.add(NrbfTypeInfo::string(), cells));
    }
    const NrbfTypeInfo rowType = nrbfListType(NrbfTypeInfo::string());
    g.setRoot(lists.add(rowType, rows));
    out.push_back(NrbfWriter::write(g));
    return out;
}

// Values at the edges of counts, lengths and ids: around zero, the limits of one and two bytes,
// and both ends of int32.
const int32_t kInteresting[] = {0, 1, 2, -1, -2, 3, 4, 0x7F, 0x80, 0xFF, 0x100, 0xFFFF, 0x7FFFFFFF, INT32_MIN};

// Applies one to four random edits to its own copy of the stream, so the caller's seed stays
// intact.
std::vector<uint8_t> mutate(std::vector<uint8_t> b, std::mt19937& rng) {
    // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap to the largest size_t; the loop
    // below therefore stops once the buffer is empty.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int rounds = 1 + static_cast<int>(pick(4));
    for (int r = 0; r < rounds && !b.empty(); ++r) {
        switch (pick(8)) {
        case 0: b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8)); break;
        case 1: b[pick(b.size())] = static_cast<uint8_t>(pick(256)); break;
        case 2: b[pick(b.size())] = static_cast<uint8_t>(pick(23)); break;  // a record type
        case 3: {
            const size_t at = pick(b.size());
            const auto v = static_cast<uint32_t>(kInteresting[pick(std::size(kInteresting))]);
            // Overwrites an int32 in little-endian order at any offset, cut off at the end of the
            // buffer: 0x100 becomes 00 01 00 00.
            for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
            break;
        }
        // The new size is always smaller than the old one and may be 0, which ends the rounds.
        case 4: b.resize(pick(b.size())); break;
        case 5: {
            const size_t at = pick(b.size());
            const size_t n = std::min(b.size() - at, 1 + pick(16));
            b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            break;
        }
        case 6: {
            const size_t at = pick(b.size());
            const size_t n = std::min(b.size() - at, 1 + pick(32));
            // The run is copied out first, because inserting a vector's own range into itself is
            // undefined.
            std::vector<uint8_t> copy(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            b.insert(b.begin() + static_cast<long>(pick(b.size())), copy.begin(), copy.end());
            break;
        }
        default: {
            const size_t n = 1 + pick(8);
            std::vector<uint8_t> noise(n);
            for (auto& x : noise) x = static_cast<uint8_t>(pick(256));
            b.insert(b.begin() + static_cast<long>(pick(b.size())), noise.begin(), noise.end());
            break;
        }
        }
    }
    return b;
}

}  // namespace

TEST(NrbfReaderCorruption, MutatedStreamsReadOrFailCleanly) {
    // A fixed seed repeats the same mutations on each run with the same standard library, so a
    // reported mutation index can be reproduced.
    std::mt19937 rng(20261222);
    int accepted = 0, refused = 0;
    for (const auto& seed : seeds()) {
        // The unmodified seed has to be readable, otherwise refusals would say nothing about the
        // mutations.
        ASSERT_NO_THROW(NrbfReader::read(seed));
        for (int i = 0; i < 6000; ++i) {
            const std::vector<uint8_t> input = mutate(seed, rng);
            try {
                NrbfGraph g = NrbfReader::read(input);
                ++accepted;
                // Whatever was accepted can be written again and reads back.
                try {
                    // The inner try keeps a failed rewrite apart from a refused input; without it
                    // the outer handler would count the NrbfError as an ordinary refusal.
                    NrbfReader::read(NrbfWriter::write(g));
                } catch (const NrbfError& e) {
                    ADD_FAILURE() << "accepted graph does not survive a rewrite: " << e.what();
                }
            } catch (const NrbfError&) {
                ++refused;
            } catch (const std::exception& e) {
                ADD_FAILURE() << "escaped " << e.what() << " for mutation " << i;
            }
        }
    }
    // Both outcomes occur: the mutations reach past the first check.
    EXPECT_GT(accepted, 0);
    // If either count stayed at 0, one half of the loop would have gone untested.
    EXPECT_GT(refused, 0);
    std::cout << "accepted " << accepted << ", refused " << refused << "\n";
}
