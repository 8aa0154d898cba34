/*
 * Compares and prints declared types, in both cases reading just the fields that the binary type
 * gives a meaning to.
 */
#include "engine/serialization/NrbfTypeInfo.h"

namespace engine {

// Fields the kind does not use are ignored, so two String types are equal whatever their
// primitiveType holds. Class types of one name from two libraries differ, which stops the writer's
// sameLayout from treating them as one layout.
bool NrbfTypeInfo::operator==(const NrbfTypeInfo& o) const {
    if (binaryType != o.binaryType) return false;
    switch (binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: return primitiveType == o.primitiveType;
    case NrbfBinaryType::SystemClass: return className == o.className;
    case NrbfBinaryType::Class: return className == o.className && libraryName == o.libraryName;
    default: return true;
    }
}

std::string NrbfTypeInfo::describe() const {
    switch (binaryType) {
    case NrbfBinaryType::Primitive: return nrbfPrimitiveName(primitiveType);
    case NrbfBinaryType::String: return "String";
    case NrbfBinaryType::Object: return "Object";
    case NrbfBinaryType::SystemClass: return "SystemClass " + className;
    case NrbfBinaryType::Class: return "Class " + className + " (" + libraryName + ")";
    case NrbfBinaryType::ObjectArray: return "ObjectArray";
    case NrbfBinaryType::StringArray: return "StringArray";
    case NrbfBinaryType::PrimitiveArray:
        return std::string("PrimitiveArray ") + nrbfPrimitiveName(primitiveType);
    }
    return "Unknown";
}

}  // namespace engine
