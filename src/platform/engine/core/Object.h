#pragma once
// Base of everything that lives in the object tree (game objects and
// components). Each object owns a small life token that weak handles share;
// the token reads dead once the object is really destroyed.
#include <cstdint>

namespace engine {

namespace detail {
// Not thread-safe: objects and handles belong to the main thread.
struct LifeToken {
    uint32_t refs = 1;
    bool alive = true;
    void retain() { ++refs; }
    // Out of line: inlined, GCC misreads shared counts as a use after free.
    void release();
};
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    detail::LifeToken* lifeToken() const { return token_; }
    uint64_t instanceId() const { return id_; }

protected:
    Object();
    // A copy is a new object with its own token and id.
    Object(const Object&);

private:
    detail::LifeToken* token_;
    uint64_t id_;
};

}  // namespace engine
