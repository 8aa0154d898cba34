/*
 * Keeps the process-wide bridge in one slot, filled with a SimulatedJavaBridge on first use if
 * none was installed, and implements how ScopedJavaRef hands over and releases its reference.
 */
#include "engine/android/JavaBridge.h"

#include "engine/android/SimulatedJavaBridge.h"
#include "engine/base/ServiceSlot.h"

namespace engine::android {
namespace {

ServiceSlot<JavaBridge>& slot() {
    static ServiceSlot<JavaBridge> bridge;
    return bridge;
}

}  // namespace

JavaBridge& JavaBridge::current() {
    return slot().currentOrInstall([] { return std::make_shared<SimulatedJavaBridge>(); });
}

void JavaBridge::setCurrent(std::shared_ptr<JavaBridge> bridge) { slot().install(std::move(bridge)); }

ScopedJavaRef& ScopedJavaRef::operator=(ScopedJavaRef&& o) noexcept {
    if (this != &o) {
        reset();
        bridge_ = o.bridge_;
        ref_ = o.ref_;
        // The source must forget the reference, or both owners would release it.
        o.ref_ = 0;
    }
    return *this;
}

void ScopedJavaRef::reset() {
    if (bridge_ && ref_) bridge_->release(ref_);
    ref_ = 0;
}

}  // namespace engine::android
