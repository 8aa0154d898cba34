#pragma once
// Where things sit in the content pictures, shared by the picture painters and
// the spot/slot layouts so that a layout's buttons cover what the picture shows.
// Chapter pictures are 270 x 480 (a quarter of the 1080 x 1920 reference
// screen); coordinates are picture pixels from the top-left.
#include <string>
#include <vector>

constexpr int kChapterWidth = 270;
constexpr int kChapterHeight = 480;
// Canvas units per picture pixel (the picture fills the reference screen).
constexpr float kCanvasScale = 4.0f;

struct Spot {
    float x, y, size;
};

struct Slot {
    std::string name;
    float x, y, width, height;  // centre and size
};

// Hidden hearts of the question pictures, one list per question.
inline const std::vector<Spot> kCafeQuestion1 = {{176, 318, 18}, {58, 150, 16}, {226, 392, 16}};
inline const std::vector<Spot> kCafeQuestion2 = {{196, 92, 16}, {140, 198, 14}};
inline const std::vector<Spot> kParkQuestion = {{62, 92, 18}, {204, 300, 16}, {120, 404, 16}};
// Test catalogue: one spot only.
inline const std::vector<Spot> kParkQuickQuestion = {{62, 92, 18}};

// Dress room: the character stands in the middle; one slot per category.
inline const std::vector<Slot> kDressSlots = {
    {"HairSlot", 135, 150, 96, 96},
    {"TopSlot", 135, 248, 96, 96},
    {"SkirtSlot", 135, 336, 96, 96},
};
// Speech spots of the dress room: the character's face and the mirror.
inline const std::vector<Spot> kDressSpeechSpots = {{135, 150, 44}, {228, 212, 40}};

// Atlas cells of the dress pictures.
constexpr int kDressCell = 96;
