#pragma once
// Reads an MS-NRBF stream into an NrbfGraph. The reader is strict and bounded:
// every length is checked against the remaining input, array and member
// storage is charged against a budget proportional to the input size, nesting
// depth is capped, references must point at defined objects, reference loops
// reachable from the root are refused, and nothing may follow MessageEnd.
// Every failure is an NrbfError naming the problem and the byte offset.
//
// Supported records: SerializationHeader, BinaryLibrary, ClassWithId,
// ClassWithMembersAndTypes, SystemClassWithMembersAndTypes,
// BinaryObjectString, BinaryArray (single dimension), ArraySinglePrimitive,
// ArraySingleObject, ArraySingleString, MemberPrimitiveTyped,
// MemberReference, ObjectNull, ObjectNullMultiple(256), MessageEnd.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serialization/NrbfGraph.h"

namespace engine {

struct NrbfReadLimits {
    // Nesting of inline records (value types inside arrays inside ...).
    int maxDepth = 64;
    // Storage budget in units of about 32 bytes: each element or member value
    // costs one unit, each member of a class instance four more.
    size_t unitsPerInputByte = 8;
    size_t minimumUnits = 4096;
};

class NrbfReader {
public:
    static NrbfGraph read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits = {});
};

}  // namespace engine
