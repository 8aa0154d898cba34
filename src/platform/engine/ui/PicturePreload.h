#pragma once
// Queues for decoding ahead (PicturePrefetch) every PNG picture that a scene
// or template file names by address, and those of the templates and records
// (.prefab, .asset) it names. A component type can declare files its code
// loads by address (a screen that reads a record naming its pictures): they
// are followed wherever a document holds a component of that type.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/TrueTypeFont.h"

namespace engine {

class AssetCatalogue;

// Addresses the code of component type `typeName` loads when it wakes.
void declareComponentLoads(const std::string& typeName, std::vector<std::string> addresses);

// The picture addresses `address` refers to, in the order first named.
std::vector<std::string> pictureAddressesReferencedBy(const AssetCatalogue& catalogue, const std::string& address);
// Those named inside one part of the file, given as a JSON pointer
// ("/records/2"); empty when the file has no such part.
std::vector<std::string> pictureAddressesReferencedBy(const AssetCatalogue& catalogue, const std::string& address,
                                                     const std::string& pointer);
// The picture files `address` refers to, in the order first named; empty when
// the address is unknown or its file is not JSON.
std::vector<std::filesystem::path> picturesReferencedBy(const AssetCatalogue& catalogue, const std::string& address);
// The fonts the texts of `address` (and of what it names) are set in, first
// named first, each once.
std::vector<FontSource> fontsReferencedBy(const AssetCatalogue& catalogue, const std::string& address);
// A text as a scene's Text component sets it: its face and its characters.
struct TextFace {
    FontSource font;
    int size = 14;
    FontStyle style;
    std::string text;  // may be empty (set by code)
    bool operator==(const TextFace&) const = default;
};
// The texts of `address` (and of what it names) whose component names a font,
// in file order.
std::vector<TextFace> textsReferencedBy(const AssetCatalogue& catalogue, const std::string& address);
// Queues them on PicturePrefetch::global() without a claim (the scene's own
// preparation claims them when it loads) and returns them.
std::vector<std::filesystem::path> prefetchPicturesOf(const AssetCatalogue& catalogue, const std::string& address);

}  // namespace engine
