#pragma once
// What a loader gets: the address, the file and its bytes (already read by
// the catalogue). Loaders may read side files next to it (an atlas's frame
// list, for instance).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetCatalogue;

struct AssetSource {
    // "Assets/..." for catalogue content, "Resources/..." for built-in resources.
    std::string address;
    std::filesystem::path file;
    std::vector<uint8_t> bytes;
    AssetCatalogue* catalogue = nullptr;

    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
    // Lower-case extension with the dot (".png"); empty when none.
    std::string extension() const;
    // The file's path with `suffix` appended ("x.png" + ".atlas" -> "x.png.atlas").
    std::filesystem::path sibling(std::string_view suffix) const;
};

// One sub-asset of a list loader (sprites of an atlas, ...).
template <class T>
struct NamedAsset {
    std::string name;
    std::shared_ptr<T> asset;
};

}  // namespace engine
