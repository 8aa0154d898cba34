#pragma once
// Values of the object model: null, an inline primitive, or a reference to an
// object of the graph.
#include <cstdint>
#include <variant>

#include "engine/serialization/NrbfEnums.h"

namespace engine {

// An object of an NrbfGraph, by position.
struct NrbfRef {
    uint32_t index = 0;
    constexpr bool operator==(const NrbfRef&) const = default;
};

// A primitive as its raw bits (zero-extended little-endian payload); Char
// holds the Unicode code point.
struct NrbfPrimitive {
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
    uint64_t bits = 0;

    static NrbfPrimitive ofBool(bool v) { return {NrbfPrimitiveType::Boolean, v ? 1u : 0u}; }
    static NrbfPrimitive ofInt32(int32_t v) {
        return {NrbfPrimitiveType::Int32, static_cast<uint32_t>(v)};
    }
    static NrbfPrimitive ofInt64(int64_t v) {
        return {NrbfPrimitiveType::Int64, static_cast<uint64_t>(v)};
    }
    static NrbfPrimitive ofDouble(double v);

    // Typed reads; throw NrbfError when the primitive is of another type.
    bool asBool() const;
    int32_t asInt32() const;
    int64_t asInt64() const;
    double asDouble() const;

    constexpr bool operator==(const NrbfPrimitive&) const = default;
};

class NrbfValue {
public:
    NrbfValue() = default;
    NrbfValue(NrbfPrimitive p) : v_(p) {}
    NrbfValue(NrbfRef r) : v_(r) {}
    static NrbfValue null() { return {}; }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isPrimitive() const { return std::holds_alternative<NrbfPrimitive>(v_); }
    bool isObject() const { return std::holds_alternative<NrbfRef>(v_); }
    // Throw NrbfError when the value is of another kind.
    const NrbfPrimitive& primitive() const;
    NrbfRef object() const;

    bool operator==(const NrbfValue&) const = default;

private:
    std::variant<std::monostate, NrbfPrimitive, NrbfRef> v_;
};

}  // namespace engine
