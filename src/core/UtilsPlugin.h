#pragma once
// MD5 digests and binary object serialisation (MS-NRBF) of stored records.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/serialization/NrbfMapping.h"

class UtilsPlugin {
public:
    // 32 lowercase hexadecimal digits. Any failure is rethrown as
    // std::runtime_error "GetMD5Hash() fail,error:" + the underlying message.
    static std::string GetMD5Hash(std::span<const uint8_t> bytedata);
    // MD5 of the file's content; a file that cannot be opened throws
    // std::runtime_error "Could not find file '<path>'." unchanged.
    static std::string GetMD5Hash(const std::string& filePath);
    static std::string GetMD5Hash(const char* filePath) { return GetMD5Hash(std::string(filePath)); }

    // The object graph of `serializableObject` in MS-NRBF; T needs an
    // engine::NrbfMapping specialisation.
    template <class T>
    static std::vector<uint8_t> SerializeObject(const T& serializableObject) {
        return engine::nrbfSerialize(serializableObject);
    }

    // Reads such bytes back. Throws engine::NrbfError for malformed bytes and
    // for a root object of another type.
    template <class T>
    static T DeserializeObject(std::span<const uint8_t> serilizedBytes) {
        return engine::nrbfDeserialize<T>(serilizedBytes);
    }
    template <class T>
    static T DeserializeObject(const std::vector<uint8_t>& serilizedBytes) {
        return DeserializeObject<T>(std::span<const uint8_t>(serilizedBytes));
    }
    // Absent bytes give an absent object.
    template <class T>
    static std::optional<T> DeserializeObject(const std::optional<std::vector<uint8_t>>& serilizedBytes) {
        if (!serilizedBytes) return std::nullopt;
        return DeserializeObject<T>(*serilizedBytes);
    }
};
