/*
 * Binds C++ types to their stored names and to a pair of conversions, picked at compile time by
 * specialisation. SaveDocument stores the name beside the encoded value and compares it before
 * calling decode, so decode only has to judge the JSON value itself. The int32 and int32[] forms
 * share one range check.
 */
#pragma once
// The stored types and their "__type" names inside a save file:
//   "int32"    JSON integer in the 32-bit range
//   "int64"    JSON integer
//   "bool"     JSON true/false
//   "double"   JSON number
//   "string"   JSON string (UTF-8)
//   "int32[]"  JSON array of integers in the 32-bit range
//   "bytes"    JSON string, standard padded base64
// decode() throws SaveFileTypeError when the JSON value does not fit the type.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/savefile/SaveFileError.h"

namespace engine {

using SaveJson = nlohmann::ordered_json;

// Left undefined on purpose of the lookup: a type without a specialisation fails to compile
// instead of being stored. A new type needs name, encode and decode.
template <class T>
struct SaveValueType;

namespace detail {
// The library's get() narrows without a range check, so the value is read at 64 bits and tested
// before the cast.
inline int32_t decodeInt32(const SaveJson& v) {
    if (!v.is_number_integer()) throw SaveFileTypeError("stored value is not a whole number");
    // The parser holds non-negative integers as unsigned. Read as int64_t, 18446744073709551615
    // would become -1 and pass the signed test below, so this form is compared unsigned:
    // 2147483647 passes, 2147483648 throws.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw SaveFileTypeError("stored value is out of the int32 range");
        return static_cast<int32_t>(u);
    }
    // Reached by negative parsed numbers and by values encoded from signed integers in memory,
    // which may also be positive.
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        throw SaveFileTypeError("stored value is out of the int32 range");
    return static_cast<int32_t>(i);
}
}  // namespace detail

template <>
struct SaveValueType<int32_t> {
    static constexpr const char* name = "int32";
    static SaveJson encode(int32_t v) { return v; }
    static int32_t decode(const SaveJson& v) { return detail::decodeInt32(v); }
};

template <>
struct SaveValueType<int64_t> {
    static constexpr const char* name = "int64";
    static SaveJson encode(int64_t v) { return v; }
    static int64_t decode(const SaveJson& v) {
        if (!v.is_number_integer()) throw SaveFileTypeError("stored value is not a whole number");
        // Only the unsigned form can exceed the range: 9223372036854775808 would otherwise come
        // out as the lowest int64_t. Integers too large even for uint64_t are parsed as floating
        // point and already fail the test above.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw SaveFileTypeError("stored value is out of the int64 range");
        return v.get<int64_t>();
    }
};

template <>
struct SaveValueType<bool> {
    static constexpr const char* name = "bool";
    static SaveJson encode(bool v) { return v; }
    static bool decode(const SaveJson& v) {
        if (!v.is_boolean()) throw SaveFileTypeError("stored value is not a boolean");
        return v.get<bool>();
    }
};

template <>
struct SaveValueType<double> {
    static constexpr const char* name = "double";
    static SaveJson encode(double v) { return v; }
    static double decode(const SaveJson& v) {
        // Integers are accepted too, so a stored 3 loads as 3.0.
        if (!v.is_number()) throw SaveFileTypeError("stored value is not a number");
        return v.get<double>();
    }
};

template <>
struct SaveValueType<std::string> {
    static constexpr const char* name = "string";
    static SaveJson encode(const std::string& v) { return v; }
    static std::string decode(const SaveJson& v) {
        if (!v.is_string()) throw SaveFileTypeError("stored value is not a string");
        return v.get<std::string>();
    }
};

template <>
struct SaveValueType<std::vector<int32_t>> {
    static constexpr const char* name = "int32[]";
    static SaveJson encode(const std::vector<int32_t>& v) { return SaveJson(v); }
    static std::vector<int32_t> decode(const SaveJson& v) {
        if (!v.is_array()) throw SaveFileTypeError("stored value is not an array");
        std::vector<int32_t> out;
        out.reserve(v.size());
        // One element that is not an int32 rejects the whole array; an empty array gives an empty
        // vector.
        for (const auto& e : v) out.push_back(detail::decodeInt32(e));
        return out;
    }
};

template <>
struct SaveValueType<std::vector<uint8_t>> {
    static constexpr const char* name = "bytes";
    static SaveJson encode(const std::vector<uint8_t>& v) { return base64Encode(v); }
    static std::vector<uint8_t> decode(const SaveJson& v) {
        if (!v.is_string()) throw SaveFileTypeError("stored value is not base64 text");
        // The decoder's error is translated because SaveDocument::load catches SaveFileTypeError
        // to add the key to the message.
        try {
            return base64Decode(v.get<std::string>());
        } catch (const CryptoError& e) {
            throw SaveFileTypeError(std::string("stored bytes are not valid base64: ") + e.what());
        }
    }
};

}  // namespace engine
