/*
 * Maps the pair to and from a graph record with two Int32 members, x then y; write fills them in
 * that order and read relies on it.
 */
#include "album/SerializeVector2Int.h"

#include "album/StoredLibrary.h"
#include "engine/serialization/NrbfClassCheck.h"

namespace engine {

namespace {
// Shared by write and read, so both sides use the same member type.
const NrbfTypeInfo kInt32 = NrbfTypeInfo::primitive(NrbfPrimitiveType::Int32);
}

NrbfTypeInfo NrbfMapping<SerializeVector2Int>::type() {
    return NrbfTypeInfo::userClass(SerializeVector2Int::ClassName, StoredLibraryName);
}

NrbfRef NrbfMapping<SerializeVector2Int>::write(NrbfGraph& graph, const SerializeVector2Int& v) {
    NrbfClass c{SerializeVector2Int::ClassName, StoredLibraryName, /*valueType=*/true, {}};
    c.members = {{"x", kInt32, NrbfPrimitive::ofInt32(v.x)}, {"y", kInt32, NrbfPrimitive::ofInt32(v.y)}};
    return graph.add(std::move(c));
}

SerializeVector2Int NrbfMapping<SerializeVector2Int>::read(const NrbfGraph& graph, NrbfRef ref) {
    // The expected layout is checked before the fixed indexes 0 and 1 are used.
    const NrbfClass& c =
        nrbfExpectClass(graph, ref, SerializeVector2Int::ClassName, StoredLibraryName, {{"x", kInt32}, {"y", kInt32}});
    return {c.members[0].value.primitive().asInt32(), c.members[1].value.primitive().asInt32()};
}

}  // namespace engine
