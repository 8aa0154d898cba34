#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return gameObject() ? gameObject()->getComponent<Graphic>() : nullptr; }

void BaseMeshEffect::markDirty() const {
    if (Graphic* g = graphic()) g->setVerticesDirty();
}

}  // namespace engine
