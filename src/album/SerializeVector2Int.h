#pragma once
// A stored pair of int32 (a picture's width and height), convertible to and
// from the engine's integer 2-vector. Stored as a value type.
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/serialization/NrbfMapping.h"

struct SerializeVector2Int {
    int32_t x = 0;
    int32_t y = 0;

    SerializeVector2Int() = default;
    SerializeVector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    SerializeVector2Int(engine::Vector2Int v) : x(v.x), y(v.y) {}
    operator engine::Vector2Int() const { return {x, y}; }

    bool operator==(const SerializeVector2Int&) const = default;

    static constexpr const char* ClassName = "SerializeVector2Int";
};

namespace engine {
template <>
struct NrbfMapping<SerializeVector2Int> {
    static NrbfTypeInfo type();
    static NrbfRef write(NrbfGraph& graph, const SerializeVector2Int& value);
    static SerializeVector2Int read(const NrbfGraph& graph, NrbfRef ref);
};
}  // namespace engine
