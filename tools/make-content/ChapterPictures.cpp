// The chapter pictures: simple flat scenes with their hidden hearts.
#include "ChapterPictures.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "ContentLayout.h"

namespace {

// Each heart in the colours of the feature it belongs to, with a soft rim.
void hearts(Picture& p, const std::vector<Spot>& spots) {
    for (const auto& s : spots) {
        p.heart(s.x, s.y, s.size + 2, hex(s.edge, 0.85f));
        p.heart(s.x, s.y, s.size, hex(s.fill));
    }
}

}  // namespace

Picture paintPark() {
    Picture p(kChapterWidth, kChapterHeight);
    p.verticalGradient(hex("A9D8F0"), hex("E7F4FA"));
    p.circle(220, 60, 22, hex("FFF1B8"));
    p.ellipse(70, 60, 30, 12, hex("FFFFFF"));
    // Balloon with a string.
    p.ellipse(62, 96, 20, 26, hex("F7A9BD"));
    p.line(62, 122, 70, 200, 1.5f, hex("8A7A74"));
    // Lawn and lake.
    p.rect(0, 230, 270, 480, hex("9FD08F"));
    p.ellipse(150, 330, 120, 50, hex("7FC3E0"));
    p.ellipse(130, 320, 60, 14, hex("A6DAEE"));
    p.ellipse(204, 306, 14, 6, hex("6DAA72"));  // lily pad
    // Trees.
    p.rect(26, 170, 36, 250, hex("7A5142"));
    p.circle(31, 160, 30, hex("6DAA72"));
    p.rect(244, 180, 252, 246, hex("7A5142"));
    p.circle(248, 170, 24, hex("7FBF84"));
    // Bench.
    p.rect(80, 392, 170, 402, hex("A5714B"));
    p.rect(80, 404, 170, 412, hex("A5714B"));
    p.rect(86, 412, 92, 432, hex("5B4636"));
    p.rect(158, 412, 164, 432, hex("5B4636"));
    hearts(p, kParkQuestion);
    return p;
}

Picture paintBookshop() {
    Picture p(kChapterWidth, kChapterHeight);
    p.verticalGradient(hex("F3E2CC"), hex("E6CBAE"));
    // Bookshelf with three shelves of books.
    p.rect(8, 36, 152, 300, hex("8A5E44"));
    p.rect(14, 42, 146, 294, hex("6E4936"));
    const char* spines[] = {"C9566F", "7FA7C9", "E2B65C", "8DBB8B", "B48CC4", "D98C5F", "F0E0C8"};
    for (int shelf = 0; shelf < 3; ++shelf) {
        const float base = 120.0f + shelf * 86.0f;
        p.rect(14, base, 146, base + 6, hex("8A5E44"));
        float x = 18;
        for (int i = 0; x < 140; ++i) {
            const float w = 9 + (i * 7 + shelf * 3) % 8, h = 44 + (i * 13 + shelf * 5) % 24;
            if (shelf == 0 && x > 96) break;  // room for the plant
            p.rect(x, base - h, std::min(x + w, 142.0f), base, hex(spines[(i + shelf * 2) % 7]));
            p.rect(x + 2, base - h + 6, std::min(x + w, 142.0f) - 2, base - h + 8, hex("FFFFFF", 0.35f));
            x += w + 1;
        }
    }
    // A plant on the top shelf.
    p.polygon({{106, 120}, {130, 120}, {127, 102}, {109, 102}}, hex("D98C5F"));
    p.ellipse(112, 80, 9, 16, hex("7FBF84"));
    p.ellipse(126, 78, 8, 15, hex("6DAA72"));
    p.ellipse(119, 66, 8, 14, hex("8DCB90"));
    // Round window with the evening sky.
    p.circle(206, 112, 48, hex("8E6A52"));
    p.circle(206, 112, 41, hex("F7C9A6"));
    p.ellipse(206, 132, 41, 18, hex("F3B38E", 0.8f));
    p.rect(204, 71, 208, 153, hex("8E6A52"));
    p.rect(165, 110, 247, 114, hex("8E6A52"));
    // Warm lamp over the counter.
    p.line(206, 170, 206, 220, 2, hex("5B4636"));
    p.ellipse(206, 226, 18, 8, hex("F2C65C"));
    p.circle(206, 234, 5, hex("FFF5C9"));
    // Counter.
    p.rect(0, 336, 270, 480, hex("B78A66"));
    p.rect(0, 330, 270, 340, hex("8E6A52"));
    p.line(0, 380, 270, 380, 2, hex("A57E63"));
    p.line(0, 452, 270, 452, 2, hex("A57E63"));
    // A stack of books, an open photo album and a teacup on it.
    p.rect(40, 318, 112, 330, hex("7FA7C9"));
    p.rect(46, 306, 106, 318, hex("E2B65C"));
    p.rect(50, 294, 100, 306, hex("C9566F"));
    p.polygon({{140, 330}, {172, 334}, {172, 316}, {142, 312}}, hex("FBF3E6"));
    p.polygon({{172, 334}, {204, 330}, {202, 312}, {172, 316}}, hex("F4EADB"));
    p.rect(182, 318, 198, 328, hex("BFD8E8"));
    p.roundRect(226, 300, 250, 326, 5, hex("FFFFFF"));
    p.ellipse(238, 302, 12, 4, hex("C58F62"));
    p.ellipse(254, 313, 5, 7, hex("FFFFFF"));
    p.ellipse(254, 313, 2, 4, hex("B78A66"));
    hearts(p, kBookshopQuestion1);
    hearts(p, kBookshopQuestion2);
    return p;
}

Picture paintRiversideDusk() {
    // A river at dusk, with shapes in every ninth for the puzzle: sun and
    // birds, clouds, a lantern; a stone bridge and roofs; a boat, reeds and
    // the heroine with her camera on the bank.
    Picture p(kChapterWidth, kChapterHeight);
    p.verticalGradient(hex("F9C9A8"), hex("D9C6E8"));
    p.circle(206, 92, 30, hex("FFE9B8"));
    p.circle(206, 92, 22, hex("FFCF86"));
    p.ellipse(56, 70, 34, 12, hex("FFF1E6", 0.9f));
    p.ellipse(80, 62, 22, 12, hex("FFF1E6", 0.9f));
    p.ellipse(140, 128, 26, 8, hex("FFE4D6", 0.8f));
    for (const auto& b : {std::array<float, 2>{112, 44}, {128, 54}, {100, 58}}) {
        p.line(b[0] - 7, b[1] - 3, b[0], b[1], 2, hex("8A5A6E"));
        p.line(b[0], b[1], b[0] + 7, b[1] - 3, 2, hex("8A5A6E"));
    }
    // A paper lantern hanging in from the right edge.
    p.line(270, 20, 250, 36, 2, hex("7A5142"));
    p.line(250, 36, 250, 48, 1.5f, hex("7A5142"));
    p.ellipse(250, 62, 12, 15, hex("F06C8C"));
    p.ellipse(247, 58, 4, 6, hex("FFC4D2"));
    // Far hills and the town's roofs.
    p.ellipse(60, 250, 110, 46, hex("B9A6CF"));
    p.ellipse(220, 246, 100, 40, hex("A893C2"));
    p.rect(10, 204, 54, 252, hex("F4E1D2"));
    p.polygon({{4, 206}, {32, 184}, {60, 206}}, hex("B3646E"));
    p.rect(24, 222, 38, 240, hex("FFD98E"));
    p.rect(206, 200, 252, 250, hex("EFD6C8"));
    p.polygon({{200, 202}, {229, 178}, {258, 202}}, hex("9C5566"));
    p.rect(220, 216, 234, 232, hex("FFD98E"));
    // The river and its stone bridge.
    p.rect(0, 250, 270, 480, hex("8FB7D9"));
    p.ellipse(206, 300, 40, 5, hex("FFD9A8", 0.7f));
    p.ellipse(200, 330, 28, 4, hex("FFD9A8", 0.5f));
    p.rect(0, 236, 270, 254, hex("C8B6A8"));
    p.ellipse(135, 262, 56, 26, hex("8FB7D9"));
    p.rect(0, 232, 270, 238, hex("A8958A"));
    for (float x : {20.0f, 60.0f, 210.0f, 250.0f}) p.rect(x - 3, 216, x + 3, 234, hex("A8958A"));
    p.line(0, 218, 270, 218, 3, hex("A8958A"));
    // A little boat with a lantern.
    p.polygon({{24, 372}, {104, 372}, {92, 392}, {36, 392}}, hex("A5714B"));
    p.rect(62, 340, 65, 372, hex("7A5142"));
    p.polygon({{65, 342}, {90, 366}, {65, 366}}, hex("FFF4EA"));
    p.ellipse(64, 398, 44, 4, hex("6E97BC", 0.8f));
    // Reeds and the near bank.
    p.ellipse(150, 470, 160, 40, hex("9FC48F"));
    for (int i = 0; i < 9; ++i) {
        const float x = 160 + i * 11.0f;
        p.line(x, 450, x + (i % 2 ? 4 : -3), 396 - (i % 3) * 8, 2, hex("6F9A62"));
        p.ellipse(x + (i % 2 ? 4 : -3), 396 - (i % 3) * 8, 3, 7, hex("8A6A4E"));
    }
    // The heroine on the bank with her camera.
    p.circle(118, 402, 11, hex("3D2E2A"));
    p.roundRect(106, 412, 132, 452, 8, hex("F2A7B8"));
    p.rect(126, 414, 142, 426, hex("5B4636"));
    p.circle(140, 420, 4, hex("BFE3F2"));
    return p;
}
