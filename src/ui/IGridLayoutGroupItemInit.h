#pragma once
// Controller of one grid item: bound to its copy once, then updated with the
// entry it shows.
#include <any>

#include "engine/core/GameObject.h"

class IGridLayoutGroupItemInit {
public:
    virtual ~IGridLayoutGroupItemInit() = default;
    virtual void Init(engine::GameObject* go) = 0;
    virtual void Update(const std::any& objectData, int index) = 0;
};
