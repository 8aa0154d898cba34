// make-content: writes the pictures, atlas side files and layout templates
// that the level records reference, under <assets>/AutoBundles.
// Deterministic and rerunnable. Usage: make-content [assets-root]
// (default: the repository's assets folder).
#include <exception>
#include <filesystem>
#include <iostream>

#include "AtlasFrames.h"
#include "ChapterPictures.h"
#include "ContentLayout.h"
#include "SpotLayouts.h"
#include "engine/binding/Binding.h"

namespace fs = std::filesystem;

namespace {

// Goes through writeTextFile, so missing folders are created and a failed write throws.
void writeJson(const fs::path& file, const engine::Json& doc) { writeTextFile(file, engine::formatJson(doc) + "\n"); }

void writeAtlas(const fs::path& png, const Picture& picture, const std::vector<AtlasFrame>& frames) {
    picture.savePng(png);
    // Appends to the full name instead of replacing the extension: riverside.png gets
    // riverside.png.atlas.
    writeTextFile(fs::path(png.string() + ".atlas"), atlasSideFile(frames));
}

void makePictures(const fs::path& bundles) {
    const fs::path chapter = bundles / "Pictures/Chapter";
    paintPark().savePng(chapter / "Level_02/park.png");
    // The one picture here with a side file; its frames are computed from the chapter size, not
    // read from the painted picture.
    writeAtlas(chapter / "Level_04/riverside.png", paintRiversideDusk(),
               puzzleFrames("riverside", kChapterWidth, kChapterHeight));
    paintBookshop().savePng(chapter / "Level_03/bookshop.png");
}

void makeLayouts(const fs::path& bundles) {
    const fs::path dir = bundles / "Prefab/GamePlay";
    // Each template's name is given twice, as the file's stem and as the root's name inside the
    // document, so a rename has to change both. The last argument picks the scale of the centred
    // square picture.
    writeJson(dir / "Level_02/QuestionPosition_02_1.prefab", spotLayout("QuestionPosition_02_1", kParkQuestion, true));
    writeJson(dir / "Level_03/QuestionPosition_03_1.prefab", spotLayout("QuestionPosition_03_1", kBookshopQuestion1, true));
    writeJson(dir / "Level_03/QuestionPosition_03_2.prefab", spotLayout("QuestionPosition_03_2", kBookshopQuestion2, true));
    writeJson(dir / "Test/QuestionPosition_Quick.prefab", spotLayout("QuestionPosition_Quick", kParkQuickQuestion, true));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The default folder is fixed at compile time through the macro; an argument replaces the
        // whole assets root.
        fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(VELMORA_SOURCE_DIR) / "assets";
        const fs::path bundles = root / "AutoBundles";
        makePictures(bundles);
        makeLayouts(bundles);
        std::cout << "make-content: wrote pictures and layouts under " << bundles.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        // Files written before the failure stay in place; the next run writes over them.
        std::cerr << "make-content: " << e.what() << "\n";
        return 1;
    }
}
