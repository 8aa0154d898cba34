#pragma once
// An object that can be reused from a pool.
class IPoolObj {
public:
    virtual ~IPoolObj() = default;
    virtual void PoolStartImmediately() = 0;
    virtual void PoolStart() = 0;
    virtual void ResetObj() = 0;
};
