#include "engine/android/JavaBridge.h"

#include <mutex>

#include "engine/android/SimulatedJavaBridge.h"

namespace engine::android {
namespace {
std::mutex g_mutex;
std::shared_ptr<JavaBridge> g_bridge;
}  // namespace

JavaBridge& JavaBridge::current() {
    std::lock_guard lock(g_mutex);
    if (!g_bridge) g_bridge = std::make_shared<SimulatedJavaBridge>();
    return *g_bridge;
}

void JavaBridge::setCurrent(std::shared_ptr<JavaBridge> bridge) {
    std::lock_guard lock(g_mutex);
    g_bridge = std::move(bridge);
}

ScopedJavaRef& ScopedJavaRef::operator=(ScopedJavaRef&& o) noexcept {
    if (this != &o) {
        reset();
        bridge_ = o.bridge_;
        ref_ = o.ref_;
        o.ref_ = 0;
    }
    return *this;
}

void ScopedJavaRef::reset() {
    if (bridge_ && ref_) bridge_->release(ref_);
    ref_ = 0;
}

}  // namespace engine::android
