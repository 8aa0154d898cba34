#pragma once
// The declared type of a member or of the elements of an array, as the
// member-type tables of class records carry it.
#include <string>

#include "engine/serialization/NrbfEnums.h"

namespace engine {

struct NrbfTypeInfo {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    // Primitive and PrimitiveArray only.
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;
    // SystemClass and Class: the full type name.
    std::string className;
    // Class only: the library (assembly) the type lives in.
    std::string libraryName;

    static NrbfTypeInfo primitive(NrbfPrimitiveType t) {
        return {NrbfBinaryType::Primitive, t, {}, {}};
    }
    static NrbfTypeInfo string() { return {NrbfBinaryType::String, {}, {}, {}}; }
    static NrbfTypeInfo object() { return {NrbfBinaryType::Object, {}, {}, {}}; }
    static NrbfTypeInfo systemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, {}, std::move(name), {}};
    }
    static NrbfTypeInfo userClass(std::string name, std::string library) {
        return {NrbfBinaryType::Class, {}, std::move(name), std::move(library)};
    }
    static NrbfTypeInfo stringArray() { return {NrbfBinaryType::StringArray, {}, {}, {}}; }
    static NrbfTypeInfo objectArray() { return {NrbfBinaryType::ObjectArray, {}, {}, {}}; }
    static NrbfTypeInfo primitiveArray(NrbfPrimitiveType t) {
        return {NrbfBinaryType::PrimitiveArray, t, {}, {}};
    }

    bool operator==(const NrbfTypeInfo& o) const;
    // "Int32", "String", "SystemClass System.X", "Class T (lib)", ... for messages.
    std::string describe() const;
};

}  // namespace engine
