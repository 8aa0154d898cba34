#pragma once
// What every gameplay panel of the level screen implements. The canvas calls
// SetParent once when it is created, then SetData with each gameplay record
// as the level advances, and with none when the scene is about to change. A
// panel keeps a record only when it is of its own kind (or derived from it),
// then shows itself and starts; otherwise it hides itself and drops what it
// loaded for its previous record. It reports a finished record by calling
// InGameCanvas::SetNextData.
#include <memory>

#include "gameplay/BaseGamePlayData.h"

namespace engine {
class Component;
}

class IUIPanel {
public:
    virtual ~IUIPanel() = default;
    // parent is the canvas that owns the panel; a panel keeps it as its
    // InGameCanvas when it is one, and as none otherwise.
    virtual void SetParent(engine::Component* parent) = 0;
    virtual void SetData(std::shared_ptr<BaseGamePlayData> data) = 0;
};
