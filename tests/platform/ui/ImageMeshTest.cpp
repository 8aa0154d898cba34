/*
 * Checks the geometry that Image and RawImage build, by reading the mesh directly instead of
 * drawing it. A test sets size, pivot, sprite and type, calls mesh() and compares vertices,
 * indices or total area with values worked out by hand. Quads list their corners as bottom-left,
 * top-left, top-right, bottom-right, so index 4 x n + 2 is the top-right corner of piece n. Many
 * tests put the pivot at (0, 0), which makes vertex positions run from zero up to the rectangle's
 * size. The atlas frame used throughout spans 0.1 to 0.3 in both UV directions.
 */
#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/RawImage.h"

using namespace engine;
using namespace uitest;

namespace {

using UiImageMesh = UiTest;

// Sum of the triangles' areas.
float meshArea(const Mesh& m) {
    // Half the cross product of two edges is a triangle's area; fabs makes the winding irrelevant.
    // Overlapping triangles count twice, so a sum equal to the rectangle's area speaks against
    // both gaps and overlaps.
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

void expectVertex(const UIVertex& v, Vector2 pos, Vector2 uv) {
    // Positions are in canvas units and UVs run within 0..1, hence the tighter tolerance for the
    // UVs.
    EXPECT_NEAR(v.position.x, pos.x, 1e-3);
    EXPECT_NEAR(v.position.y, pos.y, 1e-3);
    EXPECT_NEAR(v.uv.x, uv.x, 1e-5);
    EXPECT_NEAR(v.uv.y, uv.y, 1e-5);
}

// A 200 x 100 texture with a 40 x 20 frame at (20, 10) (bottom-left origin).
std::shared_ptr<Sprite> atlasFrame(Vector4 border = {}) {
    // The frame's UVs follow from its place in the texture: x from 20 / 200 = 0.1 to 60 / 200 =
    // 0.3, y from 10 / 100 = 0.1 to 30 / 100 = 0.3.
    auto tex = std::make_shared<Texture2D>(200, 100);
    return Sprite::create(tex, {20, 10, 40, 20}, {20, 10}, 100, border, "frame");
}

TEST_F(UiImageMesh, SimpleQuadOrderColoursAndOuterUV) {
    Image* img = makeImage("Img", root, {0, 0}, {100, 50});
    img->rectTransform()->setPivot({0, 0});
    img->setSprite(atlasFrame());
    img->setColor({1, 0, 0, 0.5f});
    Mesh m = img->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    expectVertex(m.vertices[0], {0, 0}, {0.1f, 0.1f});   // bottom-left
    expectVertex(m.vertices[1], {0, 50}, {0.1f, 0.3f});  // top-left
    expectVertex(m.vertices[2], {100, 50}, {0.3f, 0.3f});
    expectVertex(m.vertices[3], {100, 0}, {0.3f, 0.1f});
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    // Alpha 0.5 x 255 = 127.5 is rounded up to 128, not cut to 127.
    for (const auto& v : m.vertices) EXPECT_EQ(v.color, (Color32{255, 0, 0, 128}));
}

TEST_F(UiImageMesh, MeshRebuildsOnlyWhenDirtyOrResized) {
    Image* img = makeImage("Img", root, {0, 0}, {100, 50});
    // The first call builds the mesh, so the count taken next is a baseline without pending work.
    img->mesh();
    const int builds = img->rebuildCount();
    img->mesh();
    img->setColor(img->color());  // same value: nothing to do
    img->rectTransform()->setAnchoredPosition({30, 0});  // moving needs no rebuild
    img->mesh();
    EXPECT_EQ(img->rebuildCount(), builds);
    // A new size changes the vertex positions, so the next mesh() must rebuild once.
    img->rectTransform()->setSizeDelta({120, 50});
    img->mesh();
    EXPECT_EQ(img->rebuildCount(), builds + 1);
    // The rebuild is due even though the image is not of the Filled type.
    img->setFillAmount(0.5f);
    img->mesh();
    EXPECT_EQ(img->rebuildCount(), builds + 2);
}

TEST_F(UiImageMesh, SlicedBordersKeepSizeAndScaleDownWhenTooWide) {
    Image* img = makeImage("Frame", root, {0, 0}, {100, 60});
    img->rectTransform()->setPivot({0, 0});
    img->setSprite(atlasFrame({10, 5, 10, 5}));  // 40 x 20 picture
    img->setType(Image::Type::Sliced);
    Mesh m = img->mesh();
    // Three columns by three rows, with four vertices for each piece and none shared: 9 x 4 = 36.
    ASSERT_EQ(m.vertices.size(), 36u);  // 9 pieces
    // First piece: the bottom-left corner, borders in units at multiplier 1.
    expectVertex(m.vertices[0], {0, 0}, {0.1f, 0.1f});
    // The border is 10 of 200 texels wide and 5 of 100 high, so both UVs advance by 0.05 from 0.1.
    expectVertex(m.vertices[2], {10, 5}, {0.15f, 0.15f});
    // Last piece: the top-right corner.
    expectVertex(m.vertices[34], {100, 60}, {0.3f, 0.3f});
    // Piece 8 starts at vertex 32. Its bottom-left corner is the rectangle's far corner less the
    // borders: 100 - 10 = 90 and 60 - 5 = 55.
    expectVertex(m.vertices[32], {90, 55}, {0.25f, 0.25f});
    EXPECT_NEAR(meshArea(m), 6000, 1e-2);

    // The picture scale factor doubles the borders' size in units.
    img->setPixelsPerUnitMultiplier(0.5f);
    m = img->mesh();
    // Border sizes are divided by the multiplier, 10 / 0.5 = 20 and 5 / 0.5 = 10, while the UVs
    // still mark the same texels.
    expectVertex(m.vertices[2], {20, 10}, {0.15f, 0.15f});

    // 30 wide with 20 + 20 borders: both scale to 15.
    img->rectTransform()->setSizeDelta({30, 60});
    m = img->mesh();
    // Each axis is fitted by itself: 40 units of borders in a width of 30 shrink by 0.75, but 10 +
    // 10 fits the height of 60 and stays.
    expectVertex(m.vertices[2], {15, 10}, {0.15f, 0.15f});
    // The centre column has no width now: 6 pieces remain.
    EXPECT_EQ(m.vertices.size(), 24u);

    // Back to the first layout, so that the missing centre is the one difference from the
    // 36-vertex mesh.
    img->setPixelsPerUnitMultiplier(1);
    img->rectTransform()->setSizeDelta({100, 60});
    img->setFillCenter(false);
    m = img->mesh();
    // Eight pieces remain. The centre left out measures 100 - 20 = 80 by 60 - 10 = 50.
    EXPECT_EQ(m.vertices.size(), 32u);
    EXPECT_NEAR(meshArea(m), 6000 - 80 * 50, 1e-2);
}

TEST_F(UiImageMesh, SlicedWithoutBordersDrawsSimple) {
    Image* img = makeImage("Img", root, {0, 0}, {100, 60});
    img->setSprite(atlasFrame());
    img->setType(Image::Type::Sliced);
    // With no borders there is nothing to keep at a fixed size, so one quad is enough.
    EXPECT_EQ(img->mesh().vertices.size(), 4u);
}

TEST_F(UiImageMesh, TiledRepeatsFromTheBottomLeftAndCutsTheLastTile) {
    Image* img = makeImage("Tiles", root, {0, 0}, {100, 30});
    img->rectTransform()->setPivot({0, 0});
    img->setSprite(atlasFrame());  // 40 x 20 tile
    img->setType(Image::Type::Tiled);
    Mesh m = img->mesh();
    // Columns 40, 40, 20; rows 20, 10: six tiles.
    ASSERT_EQ(m.vertices.size(), 24u);
    // The tiles cover the whole 100 x 30 rectangle. They are emitted row by row from the bottom,
    // so the first row holds vertices 0 to 11 and the second starts at 12.
    EXPECT_NEAR(meshArea(m), 3000, 1e-2);
    expectVertex(m.vertices[0], {0, 0}, {0.1f, 0.1f});
    // Third tile of the first row: x 80..100, half the UV width.
    expectVertex(m.vertices[8 + 2], {100, 20}, {0.2f, 0.3f});
    // The top row is cut to half height.
    expectVertex(m.vertices[12 + 1], {0, 30}, {0.1f, 0.2f});
}

TEST_F(UiImageMesh, FilledAmountsAndOrigins) {
    Image* img = makeImage("Bar", root, {0, 0}, {200, 40});
    img->rectTransform()->setPivot({0, 0});
    img->setSprite(atlasFrame());
    img->setType(Image::Type::Filled);
    img->setFillMethod(Image::FillMethod::Horizontal);
    img->setFillAmount(0.3f);
    Mesh m = img->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    // The fill cuts position and UV alike: 200 x 0.3 = 60 units and u = 0.1 + 0.06 = 0.16. The
    // picture is cropped, not squeezed.
    expectVertex(m.vertices[2], {60, 40}, {0.1f + 0.2f * 0.3f, 0.3f});
    img->setFillOrigin(Image::Right);
    m = img->mesh();
    // From the right the kept part begins at 200 - 60 = 140, and its left edge shows u = 0.24.
    expectVertex(m.vertices[0], {140, 0}, {0.3f - 0.2f * 0.3f, 0.1f});
    // Origins are plain integers with names for each method, so the origin is set again along with
    // the method. The fill now reaches 40 x 0.3 = 12 high.
    img->setFillMethod(Image::FillMethod::Vertical);
    img->setFillOrigin(Image::Bottom);
    m = img->mesh();
    expectVertex(m.vertices[1], {0, 12}, {0.1f, 0.1f + 0.2f * 0.3f});

    // Clamping and the lower limit.
    img->setFillAmount(7);
    EXPECT_EQ(img->fillAmount(), 1);
    img->setFillAmount(-1);
    EXPECT_EQ(img->fillAmount(), 0);
    EXPECT_TRUE(img->mesh().empty());
    img->setFillAmount(0.0009f);
    // The values on either side of 0.001 bracket the amount below which nothing is built.
    EXPECT_TRUE(img->mesh().empty());
    img->setFillAmount(0.0011f);
    EXPECT_FALSE(img->mesh().empty());
}

TEST_F(UiImageMesh, RadialFillsCoverTheirShareOfTheRectangle) {
    Image* img = makeImage("Dial", root, {0, 0}, {100, 100});
    img->rectTransform()->setPivot({0, 0});
    img->setType(Image::Type::Filled);
    // Area alone cannot tell a direction from its mirror image, so each case also names a point on
    // either side of the fill.
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 inside;   // a point that must be covered
        Vector2 outside;  // a point that must not be
    };
    // The amounts end on symmetry lines of the square, where the area is the amount times 10000:
    // 0.125 of a full turn is a 45 degree wedge of 1250. At other angles the wedge's area would
    // not match its share.
    const Case cases[] = {
        // 360 from the bottom, clockwise: a quarter covers the bottom-left quadrant.
        {Image::FillMethod::Radial360, Image::Bottom360, true, 0.25f, 2500, {25, 25}, {75, 25}},
        {Image::FillMethod::Radial360, Image::Bottom360, false, 0.25f, 2500, {75, 25}, {25, 25}},
        {Image::FillMethod::Radial360, Image::Top360, true, 0.5f, 5000, {75, 50}, {25, 50}},
        {Image::FillMethod::Radial360, Image::Right360, true, 0.125f, 1250, {90, 40}, {90, 60}},
        // 90 around the bottom-left corner, clockwise: starts along the left edge.
        {Image::FillMethod::Radial90, Image::BottomLeft90, true, 0.5f, 5000, {10, 90}, {90, 10}},
        {Image::FillMethod::Radial90, Image::BottomLeft90, false, 0.5f, 5000, {90, 10}, {10, 90}},
        {Image::FillMethod::Radial90, Image::TopRight90, true, 0.5f, 5000, {90, 10}, {10, 90}},
        // 180 around the bottom edge, clockwise: from the left over the top.
        {Image::FillMethod::Radial180, Image::Bottom180, true, 0.5f, 5000, {10, 10}, {90, 10}},
        {Image::FillMethod::Radial180, Image::Left180, true, 0.5f, 5000, {50, 90}, {50, 10}},
    };
    // The point is in a triangle when it lies on the same side of all three edges. Either sign is
    // accepted, so winding does not matter, and a point on an edge counts as covered.
    auto covers = [](const Mesh& m, Vector2 p) {
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                          c = m.vertices[m.indices[i + 2]].position;
            auto side = [&](Vector3 u, Vector3 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
            const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
            if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
        }
        return false;
    };
    for (const auto& c : cases) {
        // One image serves all cases, so every fill setting is written each time and nothing
        // carries over from the case before.
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillClockwise(c.clockwise);
        img->setFillAmount(c.amount);
        Mesh m = img->mesh();
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " cw "
                                        << c.clockwise << " amount " << c.amount);
        EXPECT_NEAR(meshArea(m), c.area, 1);
        EXPECT_TRUE(covers(m, c.inside));
        EXPECT_FALSE(covers(m, c.outside));
        // UVs follow positions (no sprite: 0..1 over the rectangle).
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-4);
            EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-4);
        }
    }
}

TEST_F(UiImageMesh, PreserveAspectKeepsTheRatioAndShiftsByThePivot) {
    Image* img = makeImage("Pic", root, {0, 0}, {100, 100});
    img->rectTransform()->setPivot({0.5f, 0.25f});
    img->setSprite(atlasFrame());  // 2:1, relatively wider
    img->setPreserveAspect(true);
    Mesh m = img->mesh();
    // Full width, height 50, shifted up by (100 - 50) x 0.25 from the bottom (-25).
    expectVertex(m.vertices[0], {-50, -25 + 12.5f}, {0.1f, 0.1f});
    expectVertex(m.vertices[2], {50, -25 + 12.5f + 50}, {0.3f, 0.3f});
    // Relatively taller picture: full height, width shifted right by the pivot.
    img->rectTransform()->setSizeDelta({200, 50});
    img->rectTransform()->setPivot({0.25f, 0});
    m = img->mesh();
    // The rectangle starts at x = -200 x 0.25 = -50. The picture is 50 high and so 100 wide, and a
    // quarter of the spare 100 moves its left edge to -25.
    expectVertex(m.vertices[0], {-50 + (200 - 100) * 0.25f, 0}, {0.1f, 0.1f});
    expectVertex(m.vertices[2], {-50 + 25 + 100, 50}, {0.3f, 0.3f});
    // Raycasts still use the whole rectangle.
    img->rectTransform()->setPivot({0.5f, 0.5f});
    // The picture is only 100 wide and ends at x = 250, while the rectangle reaches 300; the point
    // at 295 hits the empty margin.
    EXPECT_FALSE(raycastAll({200 + 95, 150}).empty());
}

TEST_F(UiImageMesh, NativeSizeOfImagesAndRawImages) {
    Image* img = makeImage("Pic", root, {0, 0}, {10, 10});
    auto tex = std::make_shared<Texture2D>(200, 100);
    img->setSprite(Sprite::create(tex, {0, 0, 64, 32}, {32, 16}, 50));
    // With spread anchors sizeDelta would be added to the parent's span. Native size must bring
    // the anchors together so that sizeDelta is the size itself.
    img->rectTransform()->setAnchorMax({1, 1});
    img->setNativeSize();
    EXPECT_EQ(img->rectTransform()->anchorMax(), img->rectTransform()->anchorMin());
    EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{128, 64}));  // 50 ppu on a 100 ppu canvas
    EXPECT_FLOAT_EQ(img->preferredWidth(), 128);

    GameObject* go = makeUI("Raw", root, {0, 0}, {10, 10});
    auto* raw = go->addComponent<RawImage>();
    struct Case {
        int w, h;
        Rect uv;
        Vector2 size;
    };
    // The size is the texture's size times the width and height of uvRect, rounded to whole units.
    // The last case shows that the offset of uvRect plays no part.
    const Case cases[] = {
        {5, 3, {0, 0, 0.5f, 0.5f}, {2, 2}},     // 2.5 -> 2, 1.5 -> 2 (halves to even)
        {7, 7, {0, 0, 0.5f, 0.5f}, {4, 4}},     // 3.5 -> 4
        {11, 9, {0, 0, 0.5f, 0.5f}, {6, 4}},    // 5.5 -> 6, 4.5 -> 4
        {64, 32, {0.25f, 0, 1, 1}, {64, 32}},
    };
    for (const auto& c : cases) {
        raw->setTexture(std::make_shared<Texture2D>(c.w, c.h));
        raw->setUvRect(c.uv);
        raw->setNativeSize();
        EXPECT_EQ(go->rectTransform()->sizeDelta(), c.size) << c.w << "x" << c.h;
    }
    // The raw image quad spans uvRect.
    raw->setUvRect({0.25f, 0.5f, 0.5f, 0.25f});
    Mesh m = raw->mesh();
    EXPECT_NEAR(m.vertices[0].uv.x, 0.25f, 1e-6);
    EXPECT_NEAR(m.vertices[0].uv.y, 0.5f, 1e-6);
    // The far corner is offset plus size: 0.25 + 0.5 and 0.5 + 0.25, both 0.75.
    EXPECT_NEAR(m.vertices[2].uv.x, 0.75f, 1e-6);
    EXPECT_NEAR(m.vertices[2].uv.y, 0.75f, 1e-6);
}

TEST_F(UiImageMesh, ImageWithoutSpriteIsAPlainQuadOfItsColour) {
    Image* img = makeImage("Plain", root, {0, 0}, {10, 20});
    img->setColor({0, 1, 0, 1});
    Mesh m = img->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[1].color, (Color32{0, 255, 0, 255}));
    // The pivot is in the centre here, so the top-left corner is at minus half the width and plus
    // half the height.
    expectVertex(m.vertices[1], {-5, 10}, {0, 1});
    // Without a sprite there is no picture size to prefer.
    EXPECT_EQ(img->preferredWidth(), 0);
}

}  // namespace
