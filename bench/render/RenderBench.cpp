// Headless drawing and text layout throughput.
// layer: 0 background, 1 picture, 2 dimmer, 3 tilted card, 4 fading picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMeshBuilder.h"
#include "engine/text/TrueTypeFont.h"

using namespace engine;

namespace {

// 300 textured quads of 96 x 96 over a 1080 x 1920 screen, every third one
// turned. threads: the fast path's drawing in bands on that many threads
// (1: all on the frame's thread); wall time, as the frame waits for them.
void BM_Draw300TexturedQuads(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ScopedSetting path("render.softwareFastPath", state.range(0) ? "true" : "false");
    ScopedSetting threads("render.drawThreads", std::to_string(state.range(1)));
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
BENCHMARK(BM_Draw300TexturedQuads)
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({0, 1})
    ->ArgNames({"fastPath", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One 1080 x 1920 frame's worth of each kind of drawing the screens do, drawn
// headless in software; fastPath:0 sends it all through SDL's triangle
// filler (the figure to beat, measured in the same run); threads as above.
enum class Layer { Background, Picture, Dimmer, TiltedCard, FadingPicture };

PixelBuffer picturePixels(int w, int h, bool seeThroughEdge) {
    PixelBuffer p(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            p.setAtRow(x, row, Color32{uint8_t(x * 7), uint8_t(row * 3), uint8_t((x ^ row) & 255),
                                       uint8_t(seeThroughEdge && (x < 8 || row < 8) ? x * 30 : 255)});
    return p;
}

void BM_DrawScreenLayer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ScopedSetting path("render.softwareFastPath", state.range(1) ? "true" : "false");
    ScopedSetting threads("render.drawThreads", std::to_string(state.range(2)));
    auto r = Renderer::createHeadless(1080, 1920);
    const Color32 white{255, 255, 255, 255};
    Mesh m;
    DrawState ds;
    switch (static_cast<Layer>(state.range(0))) {
    case Layer::Background:  // a 270 x 480 backdrop enlarged over the screen
        ds.texture = r->createTexture(picturePixels(270, 480, false));
        m.addQuad(Rect{0, 0, 1080, 1920}, white);
        break;
    case Layer::Picture:  // a level's 1064 x 1064 picture, one texel a pixel, soft-edged
        ds.texture = r->createTexture(picturePixels(1064, 1064, true));
        m.addQuad(Rect{8, 428, 1064, 1064}, white);
        break;
    case Layer::Dimmer:  // a popup's translucent veil over everything
        m.addQuad(Rect{0, 0, 1080, 1920}, Color32{42, 16, 28, 153});
        break;
    case Layer::TiltedCard: {  // the carousel's leaning card: a trapezoid, picture shrunk
        ds.texture = r->createTexture(picturePixels(1064, 1064, false));
        m.addQuad(UIVertex{{300, 600}, white, {0, 0}}, UIVertex{{300, 1300}, white, {0, 1}},
                  UIVertex{{780, 1340}, white, {1, 1}}, UIVertex{{780, 560}, white, {1, 0}});
        break;
    }
    case Layer::FadingPicture: {  // the picture wiped in: alpha ramps across it
        ds.texture = r->createTexture(picturePixels(1064, 1064, false));
        const Color32 clear{255, 255, 255, 0};
        m.addQuad(UIVertex{{8, 428}, white, {0, 0}}, UIVertex{{8, 1492}, white, {0, 1}},
                  UIVertex{{1072, 1492}, clear, {1, 1}}, UIVertex{{1072, 428}, clear, {1, 0}});
        break;
    }
    }
    for (auto _ : state) {
        r->beginFrame(Color(0.2f, 0.2f, 0.3f, 1));
        r->drawMesh(m, ds);
        r->endFrame();
    }
    state.counters["target_ms"] = 16.0;
}
BENCHMARK(BM_DrawScreenLayer)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1}, {1, 4}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0}, {1}})
    ->ArgNames({"layer", "fastPath", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
