/*
 * Binds the shared linear layout to the horizontal direction by passing isVertical as false, which
 * makes axis 0 the stacking axis and axis 1 the cross axis.
 */
#pragma once
// Children side by side from left to right (see HorizontalOrVerticalLayoutGroup).
#include <string>

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    // The same string that registry.add receives for this class.
    std::string typeName() const override { return "HorizontalLayoutGroup"; }
    void calculateLayoutInputHorizontal() override {
        LayoutGroup::calculateLayoutInputHorizontal();
        calcAlongAxis(0, false);
    }
    void calculateLayoutInputVertical() override { calcAlongAxis(1, false); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, false); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, false); }
};

}  // namespace engine
