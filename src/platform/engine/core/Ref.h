#pragma once
// Weak handle to a game object or component. It never keeps its target alive
// and reads as empty once the target has been really destroyed, so it is
// always safe to test. Copying costs one counter increment.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) {
        if (token_) token_->retain();
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(o.token_) {
        o.ptr_ = nullptr;
        o.token_ = nullptr;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) {
        assign(o.get());
    }
    ~Ref() { reset(); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            if (o.token_) o.token_->retain();
            reset();
            ptr_ = o.ptr_;
            token_ = o.token_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            reset();
            ptr_ = o.ptr_;
            token_ = o.token_;
            o.ptr_ = nullptr;
            o.token_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Ref tmp(target);
        return *this = std::move(tmp);
    }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // The target, or nullptr when empty or destroyed.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        if (token_) token_->release();
        token_ = nullptr;
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& r, std::nullptr_t) { return r.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void assign(T* target) {
        ptr_ = target;
        token_ = target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
        if (token_) token_->retain();
    }

    T* ptr_ = nullptr;
    detail::LifeToken* token_ = nullptr;
};

}  // namespace engine
