#pragma once
// Where the catalogue finds content: locators map keys (asset addresses and
// bundle names) to locations. An asset inside a bundle depends on the
// bundle's location, whose data is the bundle's request options with the
// expected checksum.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Provider-specific data of a location.
struct LocationData {
    virtual ~LocationData() = default;
};

// Request options of a bundle. `crc` is the expected CRC-32 of the bundle's
// content; 0 means "do not validate". The catalogue reads it at every load
// from the bundle, so setting it takes effect for later loads.
struct BundleRequestOptions : LocationData {
    std::string bundleName;
    uint32_t crc = 0;
    // Total bytes of the bundle's files.
    uint64_t bundleSize = 0;
};

inline constexpr const char* kAssetProvider = "engine.asset";
inline constexpr const char* kBundleProvider = "engine.bundle";

struct ResourceLocation {
    // The key the location was found under (address or bundle name).
    std::string primaryKey;
    // The file (assets) or the bundle name (bundles).
    std::string internalId;
    std::string providerId;
    std::shared_ptr<LocationData> data;
    std::vector<std::shared_ptr<ResourceLocation>> dependencies;

    bool hasDependencies() const { return !dependencies.empty(); }
};

class ResourceLocator {
public:
    explicit ResourceLocator(std::string id) : id_(std::move(id)) {}

    const std::string& locatorId() const { return id_; }
    // Every key, in sorted order.
    std::vector<std::string> keys() const;
    // Appends the locations of `key` (any asset type); false when unknown.
    bool locate(const std::string& key, std::vector<std::shared_ptr<ResourceLocation>>& out) const;

    void add(const std::string& key, std::shared_ptr<ResourceLocation> location);

private:
    std::string id_;
    std::map<std::string, std::vector<std::shared_ptr<ResourceLocation>>> locations_;
};

}  // namespace engine
