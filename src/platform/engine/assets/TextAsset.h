#pragma once
// Built-in asset kinds: text and raw bytes (std::vector<uint8_t>); JSON
// documents load as engine::Json; records with a field table load bound.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextAsset {
    std::string text;
};

using ByteAsset = std::vector<uint8_t>;

}  // namespace engine
