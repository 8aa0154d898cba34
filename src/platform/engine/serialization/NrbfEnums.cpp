/*
 * Classifies primitive type codes by their fixed width in bytes, by whether values of them can be
 * read, and by name. The support check is derived from the size table, so giving a type a nonzero
 * size there also makes it supported.
 */
#include "engine/serialization/NrbfEnums.h"

namespace engine {

int nrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte: return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime: return 8;
    // Char lands here because its UTF-8 form varies in width, as do Decimal, Null, String and
    // codes that match no enumerator.
    default: return 0;
    }
}

bool nrbfPrimitiveSupported(NrbfPrimitiveType type) {
    return nrbfPrimitiveSize(type) > 0 || type == NrbfPrimitiveType::Char;
}

// These texts are stored data as well as diagnostics: nrbfElementTypeName puts "System." before
// them, so changing one changes the list class names that are written and accepted.
const char* nrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Byte: return "Byte";
    case NrbfPrimitiveType::Char: return "Char";
    case NrbfPrimitiveType::Decimal: return "Decimal";
    case NrbfPrimitiveType::Double: return "Double";
    case NrbfPrimitiveType::Int16: return "Int16";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Int64: return "Int64";
    case NrbfPrimitiveType::SByte: return "SByte";
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
    case NrbfPrimitiveType::DateTime: return "DateTime";
    case NrbfPrimitiveType::UInt16: return "UInt16";
    case NrbfPrimitiveType::UInt32: return "UInt32";
    case NrbfPrimitiveType::UInt64: return "UInt64";
    case NrbfPrimitiveType::Null: return "Null";
    case NrbfPrimitiveType::String: return "String";
    }
    return "Unknown";
}

}  // namespace engine
