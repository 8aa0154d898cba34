/*
 * Checked access to values: a read first confirms the type or kind, throws NrbfError on a
 * mismatch, and then reinterprets the stored bits without converting between types.
 */
#include "engine/serialization/NrbfValue.h"

#include <bit>
#include <string>

#include "engine/serialization/NrbfError.h"

namespace engine {

namespace {
void expectType(const NrbfPrimitive& p, NrbfPrimitiveType t) {
    if (p.type != t)
        throw NrbfError(std::string("primitive is ") + nrbfPrimitiveName(p.type) + ", expected " +
                        nrbfPrimitiveName(t));
}
}  // namespace

// The exact bit pattern is kept, so a NaN payload survives; as equality compares bits, 0.0 and
// -0.0 are different primitives.
NrbfPrimitive NrbfPrimitive::ofDouble(double v) {
    return {NrbfPrimitiveType::Double, std::bit_cast<uint64_t>(v)};
}

bool NrbfPrimitive::asBool() const {
    expectType(*this, NrbfPrimitiveType::Boolean);
    return bits != 0;
}

int32_t NrbfPrimitive::asInt32() const {
    expectType(*this, NrbfPrimitiveType::Int32);
    // ofInt32 leaves the upper half zero: -1 is stored as 0x00000000FFFFFFFF, and narrowing it
    // gives -1 back.
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

int64_t NrbfPrimitive::asInt64() const {
    expectType(*this, NrbfPrimitiveType::Int64);
    return static_cast<int64_t>(bits);
}

double NrbfPrimitive::asDouble() const {
    expectType(*this, NrbfPrimitiveType::Double);
    return std::bit_cast<double>(bits);
}

const NrbfPrimitive& NrbfValue::primitive() const {
    // Tested before std::get, which would throw std::bad_variant_access, an exception that
    // writeClass does not catch to add the member's name.
    if (!isPrimitive()) throw NrbfError(isNull() ? "value is null, expected a primitive"
                                                 : "value is an object, expected a primitive");
    return std::get<NrbfPrimitive>(v_);
}

NrbfRef NrbfValue::object() const {
    if (!isObject()) throw NrbfError(isNull() ? "value is null, expected an object"
                                              : "value is a primitive, expected an object");
    return std::get<NrbfRef>(v_);
}

}  // namespace engine
