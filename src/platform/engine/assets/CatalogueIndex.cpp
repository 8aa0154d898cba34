/*
 * Builds the index of the content in build(): bundle entries come from the optional JSON file, the
 * files under the root are collected and sorted, and each address then gets a location and joins
 * the first bundle that holds it. Bundle locations are made first because asset locations point to
 * them as dependencies. Lookups afterwards use the locator or the bundle list. contentChecksum()
 * reads file contents only when first asked and caches the result in the bundle.
 */
#include "engine/assets/CatalogueIndex.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "engine/assets/AssetAddress.h"
#include "engine/assets/Crc32.h"
#include "engine/binding/Binding.h"

namespace engine {

namespace {

struct BundleEntry {
    std::string name;
    std::vector<std::string> prefixes;
    std::vector<std::string> files;
    uint32_t checksum = 0;

    static void describeFields(RecordType<BundleEntry>& t) {
        t.required("name", &BundleEntry::name);
        t.field("prefixes", &BundleEntry::prefixes);
        t.field("files", &BundleEntry::files);
        t.field("checksum", &BundleEntry::checksum);
    }
};

struct CatalogueFile {
    std::vector<BundleEntry> bundles;
    static void describeFields(RecordType<CatalogueFile>& t) { t.field("bundles", &CatalogueFile::bundles); }
};

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool BundleInfo::holds(const std::string& address) const {
    if (std::find(files.begin(), files.end(), address) != files.end()) return true;
    // Prefixes are compared as plain text, not as folders: "Assets/ui" matches both
    // "Assets/ui/a.txt" and "Assets/ui2.txt". Empty prefixes are skipped, since they would match
    // every address.
    for (const auto& p : prefixes)
        if (!p.empty() && address.compare(0, p.size(), p) == 0) return true;
    return false;
}

std::shared_ptr<CatalogueIndex> CatalogueIndex::build(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) throw std::runtime_error("asset root " + root.string() + " is not a folder");

    auto index = std::make_shared<CatalogueIndex>();
    index->root_ = root;
    index->locator_ = std::make_shared<ResourceLocator>(kLocatorId);

    CatalogueFile file;
    fs::path catalogue = root / kCatalogueFile;
    if (fs::exists(catalogue, ec)) file = fromJson<CatalogueFile>(readJsonFile(catalogue, kCatalogueFile), kCatalogueFile);

    std::set<std::string> names;
    for (auto& e : file.bundles) {
        if (e.name.empty()) throw BindError(kCatalogueFile, "bundles", "a bundle has an empty name");
        // Names must be unique because bundle() returns the first match and the locator uses them
        // as keys.
        if (!names.insert(e.name).second)
            throw BindError(kCatalogueFile, "bundles", "bundle \"" + e.name + "\" is listed twice");
        BundleInfo b;
        b.name = e.name;
        b.prefixes = std::move(e.prefixes);
        b.files = std::move(e.files);
        b.options = std::make_shared<BundleRequestOptions>();
        b.options->bundleName = e.name;
        b.options->crc = e.checksum;
        b.location = std::make_shared<ResourceLocation>();
        b.location->primaryKey = e.name;
        b.location->internalId = e.name;
        b.location->providerId = kBundleProvider;
        // The options object is shared with the BundleInfo, so the size added up below, or a
        // checksum changed later, is seen through both.
        b.location->data = b.options;
        index->bundles_.push_back(std::move(b));
    }

    // Every file under the root except the built-in resources and the catalogue file.
    std::vector<std::pair<std::string, fs::path>> found;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string rel = fs::relative(it->path(), root, ec).generic_string();
        // The path is relative to the root, so only the top-level folder is skipped;
        // "ui/Resources" is still scanned.
        if (it->is_directory() && rel == "Resources") {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || rel == kCatalogueFile || !isPlainRelativePath(rel)) continue;
        found.emplace_back(std::string(kAddressPrefix) + rel, it->path());
    }
    // Directory iteration has no specified order. Sorting here keeps each bundle's addresses
    // sorted, which the content checksum depends on.
    std::sort(found.begin(), found.end());

    for (const auto& [address, path] : found) {
        auto loc = std::make_shared<ResourceLocation>();
        loc->primaryKey = address;
        loc->internalId = path.string();
        loc->providerId = kAssetProvider;
        // Taken by reference because the matching bundle is extended. The first match in catalogue
        // order wins, as in bundleOf(); a file that no bundle holds is still added, without
        // dependencies.
        for (auto& b : index->bundles_) {
            if (!b.holds(address)) continue;
            loc->dependencies.push_back(b.location);
            b.addresses.push_back(address);
            b.options->bundleSize += static_cast<uint64_t>(fs::file_size(path, ec));
            break;
        }
        index->locator_->add(address, loc);
    }
    // Bundle names share one key space with addresses, so a name equal to an address adds a second
    // location under that key.
    for (const auto& b : index->bundles_) index->locator_->add(b.name, b.location);
    return index;
}

// The result points into bundles_, so it must not be kept longer than the index.
const BundleInfo* CatalogueIndex::bundle(const std::string& name) const {
    for (const auto& b : bundles_)
        if (b.name == name) return &b;
    return nullptr;
}

const BundleInfo* CatalogueIndex::bundleOf(const std::string& address) const {
    for (const auto& b : bundles_)
        if (b.holds(address)) return &b;
    return nullptr;
}

uint32_t CatalogueIndex::contentChecksum(const BundleInfo& bundle) const {
    // Once cached, later changes to the files are not noticed. If a read throws, nothing is cached
    // and the next call starts over.
    if (bundle.contentCrc) return *bundle.contentCrc;
    uint32_t crc = 0;
    for (const auto& address : bundle.addresses) {
        // The zero marks where the address ends: address "a" with content "bc" and address "ab"
        // with content "c" would otherwise feed the same bytes.
        crc = crc32Update(crc, address.data(), address.size() + 1);  // with its terminating zero
        auto bytes = readBytes(root_ / *addressToRelativePath(address));
        crc = crc32Update(crc, bytes.data(), bytes.size());
    }
    bundle.contentCrc = crc;
    return crc;
}

}  // namespace engine
