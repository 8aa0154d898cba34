#pragma once
// A manager created by SingletonManager; Init() runs once right after creation.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void Init() = 0;
};
