#pragma once
// Queues for decoding ahead (PicturePrefetch) every PNG picture that a scene
// or template file names by address, and those of the templates it names.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetCatalogue;

// The picture files `address` refers to, in the order first named; empty when
// the address is unknown or its file is not JSON.
std::vector<std::filesystem::path> picturesReferencedBy(const AssetCatalogue& catalogue, const std::string& address);
// Queues them on PicturePrefetch::global().
void prefetchPicturesOf(const AssetCatalogue& catalogue, const std::string& address);

}  // namespace engine
