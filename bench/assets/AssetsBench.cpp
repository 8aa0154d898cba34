// Binding and catalogue costs: binding a level catalogue of many records,
// writing it back, and the load / release cycle of the catalogue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/assets/AssetCatalogue.h"

namespace {

struct Page {
    std::string title, content;
    static void describeFields(engine::RecordType<Page>& t) {
        // The keys have to match the ones makeBook writes, since the string is what ties a
        // document entry to a member.
        t.field("title", &Page::title);
        t.field("content", &Page::content);
    }
};

// Book holds stages by shared_ptr and the document names the kind of each, so this type is
// polymorphic and goes through registerKind, unlike Page, which is held by value.
struct Stage {
    virtual ~Stage() = default;
    int32_t chapterIndex = 0;
    engine::AssetReference picture;
    std::vector<Page> pages;
    engine::Color tint;
    static void describeFields(engine::RecordType<Stage>& t) {
        t.required("chapterIndex", &Stage::chapterIndex);
        t.field("picture", &Stage::picture);
        t.field("pages", &Stage::pages);
        t.field("tint", &Stage::tint);
    }
};

struct Book {
    std::vector<std::shared_ptr<Stage>> stages;
    static void describeFields(engine::RecordType<Book>& t) { t.field("stages", &Book::stages); }
};

// Every stage gets five pages with 120 characters of content, so the document grows linearly: 200
// stages carry 1000 pages.
engine::Json makeBook(int stages) {
    engine::Json arr = engine::Json::array();
    for (int i = 0; i < stages; ++i) {
        engine::Json pages = engine::Json::array();
        for (int p = 0; p < 5; ++p) pages.push_back({{"title", "标题"}, {"content", std::string(120, 'x')}});
        arr.push_back({{"kind", "Stage"},
                       {"chapterIndex", i},
                       {"picture", "Assets/AutoBundles/Pictures/p" + std::to_string(i) + ".png"},
                       {"pages", pages},
                       {"tint", "#FFCC00"}});
    }
    return {{"stages", arr}};
}

void BM_BindCatalogue(benchmark::State& state) {
    // The "kind" entries in the document refer to this name, so the registration comes before the
    // first readRecord.
    engine::registerKind<Stage>("Stage");
    engine::Json doc = makeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::readRecord<Book>(doc, "book.json"));
    // Items are stages, not pages: with an argument of 200, one iteration counts as 200 items
    // although it also binds 1000 pages.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BindCatalogue)->Arg(10)->Arg(200);

void BM_WriteCatalogue(benchmark::State& state) {
    engine::registerKind<Stage>("Stage");
    // Building and reading the book happen once, before the loop, so the timed part is writeRecord
    // alone.
    auto book = engine::readRecord<Book>(makeBook(static_cast<int>(state.range(0))), "book.json");
    for (auto _ : state) benchmark::DoNotOptimize(engine::writeRecord(*book));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteCatalogue)->Arg(200);

struct Root {
    Root() {
        // The process id keeps two runs at the same time from sharing, and deleting, one folder.
        path = std::filesystem::temp_directory_path() / ("velmora-bench-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "AutoBundles");
        std::ofstream(path / "AutoBundles/a.txt") << std::string(4096, 'a');
    }
    ~Root() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// A cold load (file read and decode) followed by its release and unload.
void BM_LoadWaitRelease(benchmark::State& state) {
    // Declared before the catalogue and so destroyed after it: the folder outlives the catalogue
    // that reads from it.
    Root root;
    engine::AssetCatalogue catalogue(root.path);
    catalogue.initialize().waitForCompletion();
    for (auto _ : state) {
        auto h = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/a.txt");
        benchmark::DoNotOptimize(h.waitForCompletion());
        // Without this release the content would stay loaded and the next iteration would measure
        // a shared handle instead.
        h.release();
    }
}
BENCHMARK(BM_LoadWaitRelease);

// Another handle to content that is already loaded.
void BM_SharedHandle(benchmark::State& state) {
    Root root;
    engine::AssetCatalogue catalogue(root.path);
    // Held through the whole loop, so releasing h never drops the last handle and the content
    // stays loaded.
    auto keep = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/a.txt");
    keep.waitForCompletion();
    for (auto _ : state) {
        auto h = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/a.txt");
        benchmark::DoNotOptimize(h.result());
        h.release();
    }
    keep.release();
}
BENCHMARK(BM_SharedHandle);

}  // namespace
