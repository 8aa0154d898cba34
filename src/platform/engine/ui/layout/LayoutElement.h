/*
 * Holds layout sizes as plain fields and hands them out through ILayoutElement. Nothing is
 * computed, so both calculate methods are empty and the getters return what was last set. Changed
 * values, enabling, disabling and a new parent all lead to setDirty, which has the layout redone.
 */
#pragma once
// Overrides the layout sizes of its object (priority 1, above graphics and
// groups). Values below 0 mean "not set". ignoreLayout takes the object out
// of its parent's group.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    std::string typeName() const override { return "LayoutElement"; }

    bool ignoreLayout() const override { return ignoreLayout_; }
    void setIgnoreLayout(bool v);
    void setMinWidth(float v);
    void setMinHeight(float v);
    void setPreferredWidth(float v);
    void setPreferredHeight(float v);
    void setFlexibleWidth(float v);
    void setFlexibleHeight(float v);
    void setLayoutPriority(int v);

    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    void onEnable() override { setDirty(); }
    // Still marks the layout while being disabled, because setDirty checks only for an object, not
    // for the enabled state.
    void onDisable() override { setDirty(); }
    void onTransformParentChanged() override { setDirty(); }

private:
    void setDirty();
    // Takes the member by reference, so the six size setters share one compare-and-mark step.
    void set(float& field, float v);

    bool ignoreLayout_ = false;
    // With -1 in all six sizes, a new element overrides none until a setter runs.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
