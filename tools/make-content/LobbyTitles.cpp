/*
 * Paints the title ribbons from a fixed table that pairs a file name with a text and an emblem.
 * Each picture is layered from the back: shadow, rim, gradient body, emblem, then lettering. The
 * letters are rasterized from a Noto Serif CJK font at a fixed system path and blended pixel by
 * pixel by their coverage, so the order of the passes decides which colour ends up on top.
 */
#include "LobbyTitles.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TrueTypeFont.h"
#include "engine/text/Utf8.h"

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 120;
constexpr int kFontSize = 50;

const Rgba kRose = hex("F07896");
const Rgba kRoseDark = hex("D6567A");
const Rgba kRoseLight = hex("FFC4D2");
const Rgba kCream = hex("FFF8F6");
const Rgba kPlum = hex("784868");
const Rgba kWhite = hex("FFFFFF");

void paintEmblem(Picture& p, TitleEmblem emblem, float cx, float cy) {
    p.circle(cx, cy + 2, 44, hex("784868", 0.25f));
    // White at radius 44 under cream at radius 39 leaves a white rim 5 pixels wide.
    p.circle(cx, cy, 44, kWhite);
    p.circle(cx, cy, 39, kCream);
    // There is no default case: an emblem value without a case of its own would show as an empty
    // badge.
    switch (emblem) {
        case TitleEmblem::Cup:  // a latte cup with a heart of foam
            p.roundRect(cx - 22, cy - 10, cx + 16, cy + 20, 8, kRoseDark);
            p.ellipse(cx + 19, cy + 3, 9, 9, kRoseDark);
            p.ellipse(cx + 19, cy + 3, 4, 4, kCream);
            p.ellipse(cx - 3, cy - 10, 19, 5, hex("C8946A"));
            p.heart(cx - 3, cy - 10, 12, kCream);
            p.roundRect(cx - 28, cy + 20, cx + 22, cy + 25, 2, kPlum);
            p.line(cx - 8, cy - 30, cx - 4, cy - 20, 3, hex("D6567A", 0.5f));
            p.line(cx + 2, cy - 32, cx + 4, cy - 21, 3, hex("D6567A", 0.5f));
            break;
        case TitleEmblem::Dress:  // a little dress on a hanger
            p.line(cx - 14, cy - 20, cx, cy - 28, 3, kPlum);
            p.line(cx + 14, cy - 20, cx, cy - 28, 3, kPlum);
            p.polygon({{cx - 10, cy - 18}, {cx + 10, cy - 18}, {cx + 6, cy - 2}, {cx - 6, cy - 2}}, kRose);
            p.polygon({{cx - 6, cy - 2}, {cx + 6, cy - 2}, {cx + 24, cy + 26}, {cx - 24, cy + 26}}, kRose);
            p.rect(cx - 7, cy - 4, cx + 7, cy, kRoseDark);
            p.heart(cx, cy + 12, 10, kRoseLight);
            break;
        case TitleEmblem::Leaf:  // a heart-shaped leaf on a twig
            p.line(cx - 18, cy + 24, cx + 2, cy + 2, 3, hex("7A9A5A"));
            p.heart(cx + 4, cy - 4, 40, hex("8CC27A"));
            p.line(cx + 4, cy - 12, cx + 4, cy + 10, 2, hex("5E8C4A"));
            break;
        case TitleEmblem::Key:  // an old key with a heart bow
            p.heart(cx - 12, cy - 8, 30, hex("F0B84A"));
            p.heart(cx - 12, cy - 9, 12, kCream);
            p.line(cx - 2, cy + 2, cx + 24, cy + 24, 6, hex("F0B84A"));
            p.line(cx + 14, cy + 14, cx + 20, cy + 8, 5, hex("F0B84A"));
            p.line(cx + 20, cy + 20, cx + 26, cy + 14, 5, hex("F0B84A"));
            break;
    }
}

// Blends the glyph's coverage in `c` with its pen at (penX, baseline).
void drawGlyph(Picture& p, const engine::RasterGlyph& g, float penX, float baseline, Rgba c) {
    for (int row = 0; row < g.pixels.height; ++row)
        for (int x = 0; x < g.pixels.width; ++x) {
            const float cover = g.pixels.atRow(x, row).a / 255.0f;
            if (cover > 0)
                p.blend(static_cast<int>(std::lround(penX)) + g.left + x,
                        static_cast<int>(std::lround(baseline)) - g.top + row, c, cover);
        }
}

void drawTitle(Picture& p, const std::string& title, float left, float right) {
    auto font = engine::TrueTypeFont::load({"/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", 2, ""});
    const engine::FontStyle style{};
    const std::u32string text = engine::decodeUtf8(title);
    float width = 0;
    // Sums the same advances the drawing loop below steps by; if the two differed, the text would
    // sit off centre.
    for (char32_t ch : text) width += font->glyphMetrics(ch, kFontSize, style).advance;
    const auto line = font->lineMetrics(kFontSize, style);
    // Centres the text between left and right: with 116 and 436, a text 250 wide starts at 151. A
    // text wider than the room starts at left and runs past right.
    const float pen0 = left + std::max(0.0f, (right - left - width) / 2);
    // Puts the middle of the line at half height, counting descent as negative below the baseline:
    // ascent 44 and descent -12 give 60 + 16 = 76, so the line spans y 32 to 88.
    const float baseline = kHeight / 2.0f + (line.ascent + line.descent) / 2;
    // A thin darker outline first, then the white letters.
    for (int pass = 0; pass < 2; ++pass) {
        // Both passes start from the same pen. The outline of the whole text is finished before
        // any white letter, so a glyph's outline cannot darken the letter before it.
        float pen = pen0;
        for (char32_t ch : text) {
            engine::RasterGlyph g = font->rasterize(ch, kFontSize, style);
            if (pass == 0) {
                // Steps of 2 give the offsets -2, 0 and 2, so eight shifted copies surround the
                // letter; the centre one is skipped.
                for (int dy = -2; dy <= 2; dy += 2)
                    for (int dx = -2; dx <= 2; dx += 2)
                        if (dx || dy) drawGlyph(p, g, pen + dx, baseline + dy, hex("B8466A", 0.55f));
            } else {
                drawGlyph(p, g, pen, baseline, kWhite);
            }
            pen += font->glyphMetrics(ch, kFontSize, style).advance;
        }
    }
}

}  // namespace

const std::vector<LobbyTitle>& lobbyTitles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<LobbyTitle> titles = {
        {"title_01.png", "街角咖啡馆", TitleEmblem::Cup},
        {"title_02.png", "公园约会", TitleEmblem::Dress},
        {"title_03.png", "旧书店", TitleEmblem::Key},
        {"title_04.png", "河畔黄昏", TitleEmblem::Leaf},
    };
    return titles;
}

Picture paintLobbyTitle(const LobbyTitle& title) {
    Picture p(kWidth, kHeight);
    // Ribbon: shadow, white rim, rose gradient body with a light top band.
    p.roundRect(8, 16, kWidth - 4, kHeight - 4, 40, hex("784868", 0.18f));
    p.roundRect(6, 10, kWidth - 6, kHeight - 10, 40, kWhite);
    // The body gets a layer of its own so that its alpha can serve as the mask for the gradient.
    Picture body(kWidth, kHeight);
    body.roundRect(10, 14, kWidth - 10, kHeight - 14, 36, kRose);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgba c = body.at(x, y);
            if (c.a <= 0) continue;
            // The blend factor grows over 70 rows: 0 down to y 14, one half at y 49 and 1 from y
            // 84 on.
            Rgba shade = mix(kRoseLight, kRose, std::clamp((y - 14) / 70.0f, 0.0f, 1.0f));
            // Keeps the body's own alpha, so any partly covered edge pixels stay soft over the
            // white rim.
            shade.a = c.a;
            p.blend(x, y, shade);
        }
    p.roundRect(40, 20, kWidth - 40, 30, 5, hex("FFFFFF", 0.35f));
    paintEmblem(p, title.emblem, 62, kHeight / 2.0f);
    // The text area starts at 116, clear of the emblem, whose disc ends at 62 + 44 = 106.
    drawTitle(p, title.title, 116, kWidth - 24);
    return p;
}
