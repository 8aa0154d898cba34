/*
 * Checks the vertices and indices that a Mesh holds after quads are added, moved, or copied by the
 * shadow and outline effects; nothing is drawn. A quad takes four vertices and six indices, so
 * copy n starts at vertex 4n and index 6n, and the tests find a copy by that offset. The effects
 * put their copies ahead of the original, which therefore comes last in drawing order.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshEffects.h"

using namespace engine;

TEST(RenderMesh, QuadIsBottomLeftTopLeftTopRightBottomRightWithTwoTriangles) {
    Mesh m;
    m.addQuad(Rect{0, 0, 1, 1}, Color32{1, 2, 3, 4});
    m.addQuad(Rect{10, 20, 30, 40}, Color32{9, 9, 9, 9}, Rect{0.25f, 0.5f, 0.5f, 0.25f});
    ASSERT_EQ(m.vertices.size(), 8u);
    // The second quad's indices are the first quad's plus 4, because they count vertices of the
    // whole mesh.
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    // Far corners are origin plus size: x 10 + 30 = 40, y 20 + 40 = 60. The uv rectangle works the
    // same way, 0.25 + 0.5 = 0.75, and these fractions are exact in binary, so plain equality
    // holds.
    const Vector3 pos[] = {{10, 20}, {10, 60}, {40, 60}, {40, 20}};
    const Vector2 uv[] = {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.vertices[4 + i].position, pos[i]) << i;
        EXPECT_EQ(m.vertices[4 + i].uv, uv[i]) << i;
        EXPECT_EQ(m.vertices[4 + i].color, (Color32{9, 9, 9, 9}));
    }
}

namespace {
Mesh oneQuad(uint8_t alpha) {
    Mesh m;
    m.addQuad(Rect{0, 0, 10, 10}, Color32{200, 100, 50, alpha});
    return m;
}
}  // namespace

TEST(RenderMeshEffects, ShadowPutsOneShiftedCopyBehindTheOriginal) {
    Mesh original = oneQuad(255);
    Mesh m = original;
    applyShadow(m);  // defaults: (1, -1), black at half alpha
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.vertices[i].position.x, original.vertices[i].position.x + 1);
        EXPECT_EQ(m.vertices[i].position.y, original.vertices[i].position.y - 1);
        EXPECT_EQ(m.vertices[i].uv, original.vertices[i].uv);
        // Half alpha is 127.5 on the byte scale and becomes 128; the vertex alpha of 255 then
        // leaves it unchanged.
        EXPECT_EQ(m.vertices[i].color, (Color32{0, 0, 0, 128}));
        EXPECT_EQ(m.vertices[4 + i], original.vertices[i]);  // original drawn last, unchanged
    }
}

TEST(RenderMeshEffects, OutlineCopiesInOrderThenOriginal) {
    Mesh m = oneQuad(255);
    MeshEffectSettings s;
    s.effectDistance = {2, 3};
    s.effectColor = Color(1, 0, 0, 1);
    applyOutline(m, s);
    ASSERT_EQ(m.vertices.size(), 20u);
    const Vector2 shifts[] = {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}, {0, 0}};
    for (int copy = 0; copy < 5; ++copy) {
        // The bottom-left vertex of oneQuad is at (0, 0), so its position in a copy is the shift
        // itself.
        const UIVertex& bl = m.vertices[copy * 4];
        EXPECT_EQ(bl.position.x, shifts[copy].x) << copy;
        EXPECT_EQ(bl.position.y, shifts[copy].y) << copy;
        const Color32 expected = copy < 4 ? Color32{255, 0, 0, 255} : Color32{200, 100, 50, 255};
        EXPECT_EQ(bl.color, expected) << copy;
    }
    EXPECT_EQ(m.indices.size(), 30u);
    // Index 24 opens the fifth quad (4 * 6) and must point at that quad's first vertex, 4 * 4 =
    // 16.
    EXPECT_EQ(m.indices[24], 16u);
}

TEST(RenderMeshEffects, CopyAlphaIsEffectAlphaTimesVertexAlphaOver255Truncated) {
    struct Row {
        float effectAlpha;
        uint8_t vertexAlpha;
        bool useGraphicAlpha;
        uint8_t expected;
    };
    const Row rows[] = {
        {0.5f, 255, true, 128},   // 0.5 -> byte 128
        {0.5f, 100, true, 50},    // 128 * 100 / 255 = 50.19
        {0.5f, 1, true, 0},       // truncated, not rounded
        {1.0f, 254, true, 254},
        {0.2f, 200, true, 40},    // 51 * 200 / 255 = 40.0
        {0.5f, 100, false, 128},  // graphic alpha ignored
        {0.0f, 255, true, 0},
    };
    for (const Row& r : rows) {
        Mesh m = oneQuad(r.vertexAlpha);
        MeshEffectSettings s;
        s.effectColor = Color(0.2f, 0.4f, 0.6f, r.effectAlpha);
        s.useGraphicAlpha = r.useGraphicAlpha;
        applyShadow(m, s);
        EXPECT_EQ(m.vertices[0].color.a, r.expected) << r.effectAlpha << " " << int(r.vertexAlpha);
        // Only alpha is scaled by the vertex: red is 0.2 * 255 = 51 in each row. Vertex 4 starts
        // the original, whose alpha must stay as given.
        EXPECT_EQ(m.vertices[0].color.r, 51);
        EXPECT_EQ(m.vertices[4].color.a, r.vertexAlpha);
    }
}

TEST(RenderMeshEffects, DistanceIsClampedTo600) {
    Mesh m = oneQuad(255);
    MeshEffectSettings s;
    s.effectDistance = {1000, -700.5f};
    applyShadow(m, s);
    EXPECT_EQ(m.vertices[0].position.x, 600);
    EXPECT_EQ(m.vertices[0].position.y, -600);
    // Each axis is clamped separately and keeps its sign, so 599 passes through while -601 becomes
    // -600.
    EXPECT_EQ(clampEffectDistance({-601, 599}), (Vector2{-600, 599}));
}

TEST(RenderMeshEffects, EmptyMeshStaysEmpty) {
    Mesh m;
    applyOutline(m);
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
}

TEST(RenderMesh, TransformMovesPositionsOnly) {
    Mesh m;
    m.addQuad(Rect{0, 0, 10, 20}, Color32{1, 2, 3, 4});
    m.transform(Matrix2D::trs({100, 50}, 90, {2, 1}));
    // (10, 20) scaled to (20, 20), turned to (-20, 20), moved to (80, 70).
    EXPECT_NEAR(m.vertices[2].position.x, 80, 1e-4);
    EXPECT_NEAR(m.vertices[2].position.y, 70, 1e-4);
    EXPECT_EQ(m.vertices[2].uv, (Vector2{1, 1}));
    EXPECT_EQ(m.vertices[2].color, (Color32{1, 2, 3, 4}));
}
