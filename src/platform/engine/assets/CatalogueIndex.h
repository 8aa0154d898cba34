#pragma once
// What initialisation learns about the content: the bundles listed in
// catalogue.json, every address under the root, and the resource locator
// built from them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ResourceLocation.h"

namespace engine {

struct BundleInfo {
    std::string name;
    std::vector<std::string> prefixes;
    std::vector<std::string> files;
    std::shared_ptr<BundleRequestOptions> options;
    std::shared_ptr<ResourceLocation> location;
    // Addresses of the bundle's content, sorted.
    std::vector<std::string> addresses;
    mutable std::optional<uint32_t> contentCrc;

    bool holds(const std::string& address) const;
};

class CatalogueIndex {
public:
    static constexpr const char* kCatalogueFile = "catalogue.json";
    static constexpr const char* kLocatorId = "engine.catalogue";

    // Reads <root>/catalogue.json (optional) and scans the root. Throws
    // BindError for a malformed catalogue file, std::runtime_error for a
    // missing root or duplicate bundle names.
    static std::shared_ptr<CatalogueIndex> build(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    const std::vector<BundleInfo>& bundles() const { return bundles_; }
    const BundleInfo* bundle(const std::string& name) const;
    // The first bundle holding the address; null when loose.
    const BundleInfo* bundleOf(const std::string& address) const;
    // CRC-32 over the bundle's files in address order (address, a zero
    // byte, the bytes), computed once.
    uint32_t contentChecksum(const BundleInfo& bundle) const;
    const std::shared_ptr<ResourceLocator>& locator() const { return locator_; }

private:
    std::filesystem::path root_;
    std::vector<BundleInfo> bundles_;
    std::shared_ptr<ResourceLocator> locator_;
};

}  // namespace engine
