// Template costs on a screen of ~200 objects (a list of rows, each with an
// icon, a label and a button, plus a panel holding references to every row):
// parsing and building the template from JSON text, building from parsed
// JSON, and instantiating it (deep copy, reference re-pointing, awake).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/prefab/ComponentFields.h"
#include "engine/prefab/PrefabAsset.h"

namespace {

// Measures how long a prefab template takes to build from text, to build from parsed JSON, and to
// instantiate. The three component types give the template plain fields, references within a row
// and a list of references across rows. Their field names are the keys that screenJson writes, so
// the generated document and the describeFields methods have to change together. Each benchmark
// registers the types first, then creates a world, and only then builds a template.
class BenchLabel : public engine::Component {
public:
    std::string text;
    int fontSize = 14;
    engine::Color color;
    engine::AssetReference font;
    static void describeFields(engine::RecordType<BenchLabel>& t) {
        t.field("text", &BenchLabel::text);
        t.field("fontSize", &BenchLabel::fontSize);
        t.field("color", &BenchLabel::color);
        t.field("font", &BenchLabel::font);
    }
};

class BenchRow : public engine::Component {
public:
    // Within the generated screen these three point at children of the row's own object, so each
    // row has its own set of targets.
    engine::Ref<BenchLabel> label;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::RectTransform> button;
    int index = 0;
    static void describeFields(engine::RecordType<BenchRow>& t) {
        t.field("label", &BenchRow::label);
        t.field("icon", &BenchRow::icon);
        t.field("button", &BenchRow::button);
        t.field("index", &BenchRow::index);
    }
    // Hands over each reference the row holds, which is how they can be found and re-pointed in a
    // copy. The index is plain data and is left out; a new Ref field has to be added here as well
    // as in describeFields.
    void visitRefs(engine::RefVisitor& v) override {
        v(label);
        v(icon);
        v(button);
    }
};

class BenchList : public engine::Component {
public:
    std::vector<engine::Ref<BenchRow>> rows;
    engine::Ref<BenchLabel> header;
    static void describeFields(engine::RecordType<BenchList>& t) {
        t.field("rows", &BenchList::rows);
        t.field("header", &BenchList::header);
    }
    void visitRefs(engine::RefVisitor& v) override {
        // The vector is passed whole, so the visitor deals with its elements, 50 of them on the
        // benchmark screen.
        v(rows);
        v(header);
    }
};

void registerBenchTypes() {
    // Every benchmark calls this, and the library may enter a benchmark function several times
    // while settling the iteration count, so the flag keeps the registration to one.
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerComponentType<BenchLabel>("Bench", "BenchLabel");
    engine::registerComponentType<BenchRow>("Bench", "BenchRow");
    engine::registerComponentType<BenchList>("Bench", "BenchList");
}

// 1 root + 1 header + rows * 4 objects.
std::string screenJson(int rows) {
    engine::Json children = engine::Json::array();
    engine::Json rowRefs = engine::Json::array();
    children.push_back({{"name", "Header"},
                        {"rectTransform", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 80}}}},
                        {"components", {{{"type", "BenchLabel"}, {"text", "Title"}, {"fontSize", 32}}}}});
    for (int i = 0; i < rows; ++i) {
        std::string name = "Row" + std::to_string(i);
        // Rows are 60 units apart and 56 high, leaving a gap of 4: row 2 sits at -100 - 120 =
        // -220. References are written as paths that start at the row's name, such as
        // "#Row2/Label". The button uses the longer object form, which also names the component
        // wanted on the target.
        engine::Json row = {
            {"name", name},
            {"rectTransform", {{"anchoredPosition", {0, -100 - 60 * i}}, {"sizeDelta", {600, 56}}}},
            {"components",
             {{{"type", "BenchRow"},
               {"index", i},
               {"label", "#" + name + "/Label"},
               {"icon", "#" + name + "/Icon"},
               {"button", {{"ref", name + "/Button"}, {"component", "RectTransform"}}}}}},
            {"children",
             {{{"name", "Icon"}, {"rectTransform", {{"sizeDelta", {48, 48}}}}},
              {{"name", "Label"},
               {"rectTransform", {{"sizeDelta", {400, 40}}}},
               {"components",
                {{{"type", "BenchLabel"},
                  {"text", "Item " + std::to_string(i)},
                  {"color", "#336699"},
                  {"font", "Assets/AutoBundles/Fonts/Serif.ttf"}}}}},
              {{"name", "Button"}, {"rectTransform", {{"sizeDelta", {96, 40}}}}}}}};
        children.push_back(row);
        // Pushed in the same order as the children, so element i of the list's rows refers to the
        // object named Row followed by i.
        rowRefs.push_back("#" + name);
    }
    engine::Json root = {{"name", "Screen"},
                         {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                         {"components", {{{"type", "BenchList"}, {"rows", rowRefs}, {"header", "#Header"}}}},
                         {"children", children}};
    return root.dump();
}

constexpr int kRows = 50;  // 202 objects

void BM_ParseAndBuildTemplate(benchmark::State& state) {
    registerBenchTypes();
    engine::World world;
    std::string text = screenJson(kRows);
    for (auto _ : state) {
        // The template lives for one pass only, so releasing it is part of the measured time.
        auto prefab = engine::PrefabAsset::fromText(text, "Assets/Bench/Screen.prefab");
        benchmark::DoNotOptimize(prefab->root());
    }
    state.counters["objects"] = 2 + 4 * kRows;
}
BENCHMARK(BM_ParseAndBuildTemplate)->Unit(benchmark::kMicrosecond);

void BM_BuildTemplateFromParsedJson(benchmark::State& state) {
    registerBenchTypes();
    engine::World world;
    // Parsed once outside the loop, so the gap between this benchmark and the one above is roughly
    // the cost of parsing the text.
    engine::Json doc = engine::Json::parse(screenJson(kRows));
    for (auto _ : state) {
        auto prefab = engine::PrefabAsset::fromJson(doc, "Assets/Bench/Screen.prefab");
        benchmark::DoNotOptimize(prefab->root());
    }
}
BENCHMARK(BM_BuildTemplateFromParsedJson)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    registerBenchTypes();
    engine::World world;
    // Declared after the world, so the template is released first when the function ends.
    auto prefab = engine::PrefabAsset::fromText(screenJson(kRows), "Assets/Bench/Screen.prefab");
    engine::GameObject* canvas = engine::GameObject::createUI("Canvas");
    for (auto _ : state) {
        engine::GameObject* copy = prefab->instantiate(canvas);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // Removing each copy keeps the canvas at one child at most; otherwise later passes would
        // run in an ever larger world. The clock is stopped so that only the instantiation counts.
        world.destroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// Instantiate and destroy together (no paused timing: its overhead is not in the figure).
void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    registerBenchTypes();
    engine::World world;
    // Built before the loop, so the passes share one template and its construction is not timed.
    auto prefab = engine::PrefabAsset::fromText(screenJson(kRows), "Assets/Bench/Screen.prefab");
    engine::GameObject* canvas = engine::GameObject::createUI("Canvas");
    for (auto _ : state) {
        engine::GameObject* copy = prefab->instantiate(canvas);
        world.destroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
