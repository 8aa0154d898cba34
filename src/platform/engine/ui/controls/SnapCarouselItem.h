#pragma once
// Marks a pooled item object of a SnapCarousel: the index it shows now, the
// template it was made from, and room for the caller's own per-object view
// (userData, with initHandlerCalled telling whether it was set up yet).
#include <any>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class SnapCarousel;

class SnapCarouselItem : public Component {
public:
    std::string typeName() const override { return "SnapCarouselItem"; }

    // The list index shown, -1 while the object waits in the pool.
    int itemIndex() const { return itemIndex_; }
    const std::string& templateName() const { return templateName_; }
    SnapCarousel* carousel() const { return carousel_.get(); }

    bool isInitHandlerCalled() const { return initHandlerCalled_; }
    void setInitHandlerCalled(bool v) { initHandlerCalled_ = v; }
    std::any& userData() { return userData_; }

private:
    friend class SnapCarousel;
    int itemIndex_ = -1;
    std::string templateName_;
    Ref<SnapCarousel> carousel_;
    bool initHandlerCalled_ = false;
    std::any userData_;
};

}  // namespace engine
