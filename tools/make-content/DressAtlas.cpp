/*
 * Paints the dress-up items and the category icons and packs them into one atlas picture with a
 * named frame for each. The painters return cell-sized pictures; paintDressAtlas lists them under
 * their names, copies them into a grid four cells wide and records each cell's rectangle. Two
 * further functions cut a picture into nine puzzle frames and write a frame list as the JSON text
 * of a side file.
 */
#include "DressAtlas.h"

#include "ContentLayout.h"
#include "engine/binding/Binding.h"

namespace {

// Items are drawn in cell coordinates: the cell maps onto the slot of their
// category (kDressSlots), 1 cell pixel = 1 chapter picture pixel.
Picture hairLong() {
    Picture p(kDressCell, kDressCell);
    Rgba c = hex("8A5A3C");
    p.ellipse(48, 40, 28, 30, c);
    p.roundRect(20, 40, 36, 92, 8, c);
    p.roundRect(60, 40, 76, 92, 8, c);
    p.eraseEllipse(48, 56, 21, 24);  // the face stays free
    return p;
}

Picture hairBob() {
    Picture p(kDressCell, kDressCell);
    Rgba c = hex("2F2626");
    p.ellipse(48, 38, 28, 24, c);
    p.roundRect(20, 36, 34, 68, 6, c);
    p.roundRect(62, 36, 76, 68, 6, c);
    // The cut has to follow the hair shapes, since it removes what is already painted; hair drawn
    // after it would cover the face again.
    p.eraseEllipse(48, 56, 21, 22);
    p.heart(68, 26, 12, hex("F06C8C"));
    return p;
}

Picture topBlouse() {
    Picture p(kDressCell, kDressCell);
    p.polygon({{26, 4}, {70, 4}, {84, 40}, {72, 44}, {70, 84}, {26, 84}, {24, 44}, {12, 40}}, hex("F5A3B7"));
    p.polygon({{40, 4}, {56, 4}, {48, 16}}, hex("FFFFFF"));
    for (int i = 0; i < 3; ++i) p.circle(48, 30 + i * 16.0f, 2.5f, hex("FFFFFF"));
    return p;
}

Picture topShirt() {
    Picture p(kDressCell, kDressCell);
    p.polygon({{26, 4}, {70, 4}, {84, 40}, {72, 44}, {70, 84}, {26, 84}, {24, 44}, {12, 40}}, hex("FDFDFD"));
    p.polygon({{30, 4}, {48, 18}, {66, 4}, {62, 14}, {48, 26}, {34, 14}}, hex("6F9FD8"));
    p.rect(46, 26, 50, 84, hex("E0E6EE"));
    return p;
}

Picture topCardigan() {
    Picture p(kDressCell, kDressCell);
    p.polygon({{24, 4}, {72, 4}, {88, 60}, {74, 62}, {72, 86}, {24, 86}, {22, 62}, {8, 60}}, hex("F4D27A"));
    p.polygon({{40, 4}, {56, 4}, {48, 60}}, hex("FFFFFF"));
    for (int i = 0; i < 4; ++i) p.circle(52, 24 + i * 14.0f, 2.0f, hex("B58B3C"));
    return p;
}

Picture skirtPleated() {
    Picture p(kDressCell, kDressCell);
    p.polygon({{30, 4}, {66, 4}, {82, 70}, {14, 70}}, hex("6F9FD8"));
    // The pleats divide waist and hem into fifths: the waist is 36 wide (steps of 7.2) and the hem
    // 68 (steps of 13.6), so the first line runs from x 37.2 down to x 27.6.
    for (int i = 1; i < 5; ++i) p.line(30 + i * 7.2f, 6, 14 + i * 13.6f, 68, 1.5f, hex("5A86BD"));
    // Drawn last so that the band, y 2 to 8, hides the upper ends of the pleats, which start at y
    // 6.
    p.rect(30, 2, 66, 8, hex("4F76A8"));
    return p;
}

Picture skirtLong() {
    Picture p(kDressCell, kDressCell);
    p.polygon({{32, 4}, {64, 4}, {80, 92}, {16, 92}}, hex("FFF8F0"));
    p.line(20, 84, 76, 84, 3, hex("F5A3B7"));
    p.rect(32, 2, 64, 8, hex("F5A3B7"));
    return p;
}

Picture icon(Rgba colour, int shape) {
    Picture p(kDressCell, kDressCell);
    p.circle(48, 48, 40, hex("FFFFFF"));
    p.circle(48, 48, 36, hex("FBE4EC"));
    if (shape == 0) {
        p.ellipse(48, 44, 20, 18, colour);
        p.roundRect(28, 44, 36, 70, 4, colour);
        p.roundRect(60, 44, 68, 70, 4, colour);
        // Filled with the disc's own colour instead of erased, so the face shows the badge and not
        // a transparent hole.
        p.ellipse(48, 52, 12, 12, hex("FBE4EC"));
    } else if (shape == 1) {
        p.polygon({{34, 24}, {62, 24}, {72, 44}, {64, 46}, {62, 72}, {34, 72}, {32, 46}, {24, 44}}, colour);
    } else {
        // Any shape other than 0 and 1 lands here; paintDressAtlas passes 2.
        p.polygon({{38, 26}, {58, 26}, {70, 70}, {26, 70}}, colour);
    }
    return p;
}

}  // namespace

Atlas paintDressAtlas() {
    struct Item {
        const char* name;
        Picture picture;
    };
    std::vector<Item> items;
    items.push_back({"type_hair", icon(hex("8A5A3C"), 0)});
    items.push_back({"type_top", icon(hex("F5A3B7"), 1)});
    items.push_back({"type_skirt", icon(hex("6F9FD8"), 2)});
    items.push_back({"hair_1", hairLong()});
    items.push_back({"hair_2", hairBob()});
    items.push_back({"top_1", topBlouse()});
    items.push_back({"top_2", topShirt()});
    items.push_back({"top_3", topCardigan()});
    items.push_back({"skirt_1", skirtPleated()});
    items.push_back({"skirt_2", skirtLong()});
    const int columns = 4;
    // Rounds up so a partly filled last row still gets space: 10 items give (10 + 3) / 4 = 3 rows,
    // with two cells left blank.
    int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    Atlas atlas{Picture(columns * kDressCell, rows * kDressCell), {}};
    for (size_t i = 0; i < items.size(); ++i) {
        int x = static_cast<int>(i % columns) * kDressCell, y = static_cast<int>(i / columns) * kDressCell;
        atlas.picture.draw(items[i].picture, x, y);
        // The frame takes in the whole cell, transparent margin included, because the garment's
        // position inside the cell is what places it on its slot.
        atlas.frames.push_back({items[i].name, x, y, kDressCell, kDressCell});
    }
    return atlas;
}

std::vector<AtlasFrame> puzzleFrames(const std::string& prefix, int width, int height) {
    std::vector<AtlasFrame> frames;
    int w = width / 3, h = height / 3;
    // Column is i % 3 and row is i / 3: for a 270 x 480 picture, i = 5 gives piece 6 at x 180, y
    // 160, sized 90 x 160.
    for (int i = 0; i < 9; ++i)
        frames.push_back({prefix + "_" + std::to_string(i + 1), (i % 3) * w, (i / 3) * h, w, h});
    return frames;
}

std::string atlasSideFile(const std::vector<AtlasFrame>& frames) {
    engine::Json list = engine::Json::array();
    for (const auto& f : frames) list.push_back({{"name", f.name}, {"x", f.x}, {"y", f.y}, {"w", f.width}, {"h", f.height}});
    engine::Json doc = {{"pixelsPerUnit", 100}, {"frames", list}};
    return engine::formatJson(doc) + "\n";
}
