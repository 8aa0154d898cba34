#pragma once
// Writes an NrbfGraph as an MS-NRBF stream in the shape the .NET binary
// formatter gives it: header, then the root and every referenced object in
// first-reference order, libraries just before the first record that needs
// them, ClassWithId for repeated class layouts, strings inline on first use
// and referenced afterwards, value types inline with negative ids, runs of
// null array elements compressed, and MessageEnd.
//
// Object ids are handed out from one counter starting at 1 (root = 1) in the
// order the objects are met; .NET's counter may leave gaps, which readers
// ignore.
#include <cstdint>
#include <vector>

#include "engine/serialization/NrbfGraph.h"

namespace engine {

class NrbfWriter {
public:
    // Throws NrbfError when the graph has no root or a member's value does not
    // fit its declared type.
    static std::vector<uint8_t> write(const NrbfGraph& graph);
};

}  // namespace engine
