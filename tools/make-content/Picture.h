#pragma once
// A small top-down RGBA drawing surface for the content pictures: filled
// shapes with soft (one pixel) edges, gradients, alpha blending.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

Rgba hex(const char* rrggbb, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);

class Picture {
public:
    Picture(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }

    // Blends `c` over the pixel with extra coverage `cover` (0..1). y grows downwards.
    void blend(int x, int y, Rgba c, float cover = 1.0f);
    Rgba at(int x, int y) const;

    void verticalGradient(Rgba top, Rgba bottom);
    void rect(float x0, float y0, float x1, float y1, Rgba c);
    void roundRect(float x0, float y0, float x1, float y1, float radius, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void circle(float cx, float cy, float r, Rgba c) { ellipse(cx, cy, r, r, c); }
    // Heart centred on (cx, cy), `size` wide.
    void heart(float cx, float cy, float size, Rgba c);
    // Convex polygon (points in order).
    void polygon(const std::vector<std::pair<float, float>>& points, Rgba c);
    void line(float x0, float y0, float x1, float y1, float width, Rgba c);
    // Makes an elliptic area transparent again (soft edge).
    void eraseEllipse(float cx, float cy, float rx, float ry);

    // Copies `src` onto this picture at (x, y), blending.
    void draw(const Picture& src, int x, int y);
    Picture crop(int x, int y, int width, int height) const;

    void savePng(const std::filesystem::path& file) const;

private:
    // Fills where `inside(x, y)` gives a signed distance (negative inside),
    // with one pixel of edge softening, within the bounding box.
    template <class F>
    void fill(float x0, float y0, float x1, float y1, Rgba c, F distance);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

void writeTextFile(const std::filesystem::path& file, const std::string& text);
void writeBinaryFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
