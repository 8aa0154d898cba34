#pragma once
// Where things sit in the content pictures, shared by the picture painters and
// the spot/slot layouts so that a layout's buttons cover what the picture shows.
// Chapter pictures are 270 x 480 (a quarter of the 1080 x 1920 reference
// screen); coordinates are picture pixels from the top-left.
#include <string>
#include <vector>

constexpr int kChapterWidth = 270;
constexpr int kChapterHeight = 480;
// Canvas units per picture pixel where the picture fills the reference
// screen (the dress room).
constexpr float kCanvasScale = 4.0f;
// The in-game scene shows chapter pictures as a centred 1064 x 1064 square:
// a 270 x 480 picture is stretched into it, and so are its question spots.
constexpr float kShownSide = 1064.0f;

// A hidden heart: centre, size and the colours it is painted in, chosen to
// sit in the feature it is part of (latte art on a cup, a leaf, a cloud).
struct Spot {
    float x, y, size;
    const char* fill = "F06C8C";
    const char* edge = "FFFFFF";
};

// Hidden hearts of the question pictures, one list per question.
// Park: the balloon's print, a heart-shaped lily pad, carved into the bench.
inline const std::vector<Spot> kParkQuestion = {
    {62, 92, 16, "F27F9E", "FBC6D3"}, {204, 304, 14, "5E9E64", "8CC690"}, {120, 402, 14, "7E4F31", "C08A62"}};
// Bookshop, question 1: a leaf of the plant on the shelf, the round
// window's glass, the cover of the book on the stack.
inline const std::vector<Spot> kBookshopQuestion1 = {
    {118, 52, 14, "6FAE74", "A6D3A9"}, {206, 112, 16, "FBE1CF", "FFF3EA"}, {74, 306, 14, "C9566F", "E88CA0"}};
// Bookshop, question 2: a pressed flower in the open album, the teacup,
// carved into the counter.
inline const std::vector<Spot> kBookshopQuestion2 = {
    {172, 324, 12, "E88CA0", "F8C9D3"}, {238, 312, 12, "E59AAE", "FAD5DD"}, {120, 418, 16, "7E5238", "B58663"}};
// Test catalogue: one spot only.
inline const std::vector<Spot> kParkQuickQuestion = {kParkQuestion[0]};

