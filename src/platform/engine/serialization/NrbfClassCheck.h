#pragma once
// Checks that an object of a graph is an instance of an expected class with
// exactly the expected members (names, order, declared types).
#include <string>
#include <vector>

#include "engine/serialization/NrbfGraph.h"

namespace engine {

struct NrbfMemberSpec {
    std::string name;
    NrbfTypeInfo type;
};

// `library` empty means a system class. Throws NrbfError describing the first
// difference.
const NrbfClass& nrbfExpectClass(const NrbfGraph& graph, NrbfRef ref, const std::string& name,
                                 const std::string& library, const std::vector<NrbfMemberSpec>& members);

}  // namespace engine
