#pragma once
// An object kept in a ResourcePool; CleanUp() resets it before reuse.
class ResourcePoolItem {
public:
    virtual ~ResourcePoolItem() = default;
    virtual void CleanUp() = 0;
};
