#include "engine/ui/PicturePreload.h"

#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/image/PicturePrefetch.h"

namespace engine {

namespace {

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

void collect(const AssetCatalogue& catalogue, const std::string& address, std::set<std::string>& seen,
             std::vector<std::filesystem::path>& out) {
    if (!seen.insert(address).second) return;
    const auto file = catalogue.fileForAddress(address);
    if (!file) return;
    std::ifstream in(*file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return;
    std::vector<const nlohmann::json*> stack{&doc};
    while (!stack.empty()) {
        const nlohmann::json* node = stack.back();
        stack.pop_back();
        if (node->is_string()) {
            const std::string& s = node->get_ref<const std::string&>();
            if (!catalogue.isKnownAddress(s)) continue;
            if (endsWithNoCase(s, ".png")) {
                if (seen.insert(s).second)
                    if (auto picture = catalogue.fileForAddress(s)) out.push_back(*picture);
            } else if (endsWithNoCase(s, ".prefab")) {
                collect(catalogue, s, seen, out);
            }
        } else if (node->is_structured()) {
            // Children in reverse, so that pictures come out in file order.
            std::vector<const nlohmann::json*> children;
            for (const auto& child : *node) children.push_back(&child);
            for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
        }
    }
}

}  // namespace

std::vector<std::filesystem::path> picturesReferencedBy(const AssetCatalogue& catalogue, const std::string& address) {
    std::set<std::string> seen;
    std::vector<std::filesystem::path> out;
    collect(catalogue, address, seen, out);
    return out;
}

void prefetchPicturesOf(const AssetCatalogue& catalogue, const std::string& address) {
    PicturePrefetch::global().prefetch(picturesReferencedBy(catalogue, address));
}

}  // namespace engine
