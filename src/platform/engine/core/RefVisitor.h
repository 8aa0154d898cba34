#pragma once
// Walks the Ref fields a component exposes (Component::visitRefs) and lets
// the visitor re-point them, e.g. from an original hierarchy to its copy.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class RefVisitor {
public:
    virtual ~RefVisitor() = default;

    template <class T>
    void operator()(Ref<T>& ref) {
        T* target = ref.get();
        if (!target) return;
        Object* mapped = remap(static_cast<Object*>(target));
        if (mapped != static_cast<Object*>(target)) ref = dynamic_cast<T*>(mapped);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) (*this)(r);
    }

protected:
    // The new target for `target`; returning `target` leaves the field alone.
    virtual Object* remap(Object* target) = 0;
};

}  // namespace engine
