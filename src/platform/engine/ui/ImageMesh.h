#pragma once
// Mesh generation of the image types, apart from the component so that it
// can be tested and reused (the effects' previews, tools).
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ImageMeshInput {
    Rect rect;                     // local rectangle
    Vector2 pivot{0.5f, 0.5f};     // the rectangle's pivot (preserve aspect shift)
    Color32 color;
    bool hasSprite = false;
    Vector2 spriteSize;            // pixels
    Vector4 border;                // left, bottom, right, top, pixels
    Vector4 outerUV{0, 0, 1, 1};   // uMin, vMin, uMax, vMax
    Vector4 innerUV{0, 0, 1, 1};
    float unitsPerPixel = 1;       // 1 / (pixelsPerUnit x multiplier), sliced and tiled
    bool preserveAspect = false;
    bool fillCenter = true;
    int fillMethod = 4;            // Image::FillMethod
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
};

// The rectangle an unsliced picture covers (preserve aspect applied).
Rect imageDrawingRect(const ImageMeshInput& in);
void buildSimpleImage(Mesh& mesh, const ImageMeshInput& in);
void buildSlicedImage(Mesh& mesh, const ImageMeshInput& in);
void buildTiledImage(Mesh& mesh, const ImageMeshInput& in);
void buildFilledImage(Mesh& mesh, const ImageMeshInput& in);

}  // namespace engine
