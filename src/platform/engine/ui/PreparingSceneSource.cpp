/*
 * Collects the picture files a coming scene needs and starts their decoding ahead of the scene's
 * load. prepare() merges the catalogue's references with what the added picture sources return,
 * turns the addresses into files and wraps them in a preparation object. That object claims the
 * files from the prefetcher on construction, reports progress from its unfinished count and gives
 * the claim back in finished().
 */
#include "engine/ui/PreparingSceneSource.h"

#include <filesystem>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/ui/PicturePreload.h"

namespace engine {

namespace {

class PicturePreparation : public ScenePreparation {
public:
    PicturePreparation(PicturePrefetch& prefetch, std::vector<std::filesystem::path> files)
        : prefetch_(prefetch), files_(std::move(files)), claim_(prefetch_.prefetch(files_)) {}
    float progress() const override {
        if (files_.empty()) return 1.0f;
        // With 4 files and 1 unfinished this gives 0.75.
        return 1.0f - static_cast<float>(prefetch_.unfinished(files_)) / static_cast<float>(files_.size());
    }
    bool ready() const override { return prefetch_.unfinished(files_) == 0; }
    void wait() override { prefetch_.waitFor(files_); }
    void finished() override { prefetch_.forget(claim_); }

private:
    // Declaration order matters: members are initialised in this order, and claim_ is made from
    // prefetch_ and files_, so it must stay last.
    PicturePrefetch& prefetch_;
    std::vector<std::filesystem::path> files_;
    PicturePrefetch::Claim claim_;
};

}  // namespace

PreparingSceneSource::PreparingSceneSource(std::shared_ptr<SceneSource> inner, AssetCatalogue& catalogue,
                                           PicturePrefetch& prefetch)
    : inner_(std::move(inner)), catalogue_(catalogue), prefetch_(prefetch) {}

std::shared_ptr<ScenePreparation> PreparingSceneSource::prepare(const std::string& address) {
    std::vector<std::string> pictures = pictureAddressesReferencedBy(catalogue_, address);
    for (const PictureSource& source : pictureSources_)
        for (std::string& picture : source(address)) pictures.push_back(std::move(picture));
    std::vector<std::filesystem::path> files;
    // Pictures the catalogue holds now are decoded too: the old scene lets go
    // of its own before the new one's code loads them again.
    for (const std::string& picture : pictures) {
        if (!catalogue_.isKnownAddress(picture)) continue;
        if (auto file = catalogue_.fileForAddress(picture)) files.push_back(*file);
    }
    // With no files nothing is claimed, and the caller gets null instead of a preparation.
    if (files.empty()) return nullptr;
    return std::make_shared<PicturePreparation>(prefetch_, std::move(files));
}

}  // namespace engine
