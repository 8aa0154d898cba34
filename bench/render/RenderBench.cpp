// Headless drawing and text layout throughput.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMeshBuilder.h"
#include "engine/text/TrueTypeFont.h"

using namespace engine;

namespace {

// 300 textured quads of 96 x 96 over a 1080 x 1920 screen, every third one turned.
void BM_Draw300TexturedQuads(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto r = Renderer::createHeadless(1080, 1920);
    PixelBuffer pixels(64, 64);
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x)
            pixels.setAtRow(x, row, Color32{uint8_t(x * 4), uint8_t(row * 4), 128, uint8_t(128 + x)});
    auto tex = r->createTexture(pixels);
    std::vector<Mesh> meshes;
    for (int i = 0; i < 300; ++i) {
        const float cx = 60 + (i % 15) * 70.0f, cy = 60 + (i / 15) * 90.0f;
        const float a = (i % 3 == 0) ? 0.3f * i : 0, c = std::cos(a), s = std::sin(a);
        auto corner = [&](float x, float y, Vector2 uv) {
            return UIVertex{{cx + x * c - y * s, cy + x * s + y * c}, Color32{255, 255, 255, 255}, uv};
        };
        Mesh m;
        m.addQuad(corner(-48, -48, {0, 0}), corner(-48, 48, {0, 1}), corner(48, 48, {1, 1}), corner(48, -48, {1, 0}));
        meshes.push_back(std::move(m));
    }
    DrawState ds;
    ds.texture = tex;
    for (auto _ : state) {
        r->beginFrame(Color(0.2f, 0.2f, 0.3f, 1));
        for (const Mesh& m : meshes) r->drawMesh(m, ds);
        r->endFrame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Draw300TexturedQuads)->Unit(benchmark::kMillisecond);

const char* kParagraph =
    "清晨的花园里，露珠在叶片上闪着微光。小径两旁开满了不知名的野花，蝴蝶在花丛间轻轻飞舞。"
    "远处的钟楼传来悠扬的钟声，提醒着人们新的一天已经开始。老园丁推着木车，慢慢走过石桥，"
    "桥下的溪水清澈见底，几条小鱼在水草间游来游去。阳光穿过树叶的缝隙，在地面上洒下斑驳的光影。"
    "孩子们笑着跑过草地，手里拿着刚刚画好的图画，脸上写满了骄傲与喜悦。这是一个安静而美好的早晨，"
    "每一处风景都像一幅等待被完成的画，等待着你去发现。";

std::shared_ptr<TrueTypeFont> font() {
    return TrueTypeFont::load({"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2,
                               "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"});
}

// A 200-character Chinese paragraph wrapped in a 900-unit wide box.
void BM_LayoutChineseParagraph(benchmark::State& state) {
    auto f = font();
    TextLayoutSettings s;
    s.font = f.get();
    s.fontSize = 36;
    s.bestFit = state.range(0) != 0;
    // Best fit has to search down from 60 to the size that fits 900 x 600.
    s.rect = {0, 0, 900, s.bestFit ? 600.0f : 1200.0f};
    s.maxSize = 60;
    size_t glyphs = 0;
    for (auto _ : state) {
        TextLayoutResult r = layoutText(kParagraph, s);
        glyphs = r.glyphs.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_LayoutChineseParagraph)->Arg(0)->Arg(1)->ArgName("bestFit")->Unit(benchmark::kMicrosecond);

// Layout plus glyph meshes (atlas warm).
void BM_LayoutAndMeshChineseParagraph(benchmark::State& state) {
    auto f = font();
    TextLayoutSettings s;
    s.font = f.get();
    s.fontSize = 36;
    s.rect = {0, 0, 900, 1200};
    buildTextMesh(layoutText(kParagraph, s), *f);
    for (auto _ : state) {
        auto parts = buildTextMesh(layoutText(kParagraph, s), *f);
        benchmark::DoNotOptimize(parts);
    }
}
BENCHMARK(BM_LayoutAndMeshChineseParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
