#pragma once
// A component that edits the mesh of the graphic on the same object. Enabled
// modifiers run in component order after the graphic has built its mesh, on
// every rebuild; call Graphic::setVerticesDirty() when a modifier's own
// settings change (the modifier helpers below do it).
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class Graphic;

// How a part's texture is drawn.
enum class TextureVariant {
    Normal,
    // White with the texture's alpha: a flat-colour overlay in the picture's
    // shape (the shine band is drawn with it).
    Silhouette,
};

// One drawn piece of a graphic: a mesh in the graphic's local space over one
// texture. Images have one part; texts one per glyph atlas page; effects may
// add parts (drawn after the earlier ones).
struct MeshPart {
    Mesh mesh;
    int textureSlot = 0;  // which of the graphic's textures (text: atlas page)
    TextureVariant variant = TextureVariant::Normal;
};

class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    // Edits one mesh (called once per part by the default modifyParts).
    virtual void modifyMesh(Mesh& /*mesh*/, const Graphic& /*graphic*/) {}
    // Edits the whole list of parts; override to add parts.
    virtual void modifyParts(std::vector<MeshPart>& parts, const Graphic& graphic) {
        for (MeshPart& p : parts) modifyMesh(p.mesh, graphic);
    }
};

}  // namespace engine
