/*
 * Maps each string key to a list of locations; adding under a known key extends its list instead
 * of replacing it.
 */
#include "engine/assets/ResourceLocation.h"

namespace engine {

std::vector<std::string> ResourceLocator::keys() const {
    std::vector<std::string> out;
    out.reserve(locations_.size());
    for (const auto& [key, locs] : locations_) out.push_back(key);
    return out;
}

bool ResourceLocator::locate(const std::string& key, std::vector<std::shared_ptr<ResourceLocation>>& out) const {
    auto it = locations_.find(key);
    if (it == locations_.end()) return false;
    // Appends, so one vector can gather results from several lookups.
    out.insert(out.end(), it->second.begin(), it->second.end());
    return true;
}

void ResourceLocator::add(const std::string& key, std::shared_ptr<ResourceLocation> location) {
    locations_[key].push_back(std::move(location));
}

}  // namespace engine
