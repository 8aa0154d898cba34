/*
 * Drives the shared stacking code once per rebuild step, with axis 0 for the horizontal steps,
 * axis 1 for the vertical ones, and true as the second argument throughout.
 */
#pragma once
// Children stacked from top to bottom (see HorizontalOrVerticalLayoutGroup).
#include <string>

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    std::string typeName() const override { return "VerticalLayoutGroup"; }
    void calculateLayoutInputHorizontal() override {
        // Refills the child list before any sizes are calculated.
        LayoutGroup::calculateLayoutInputHorizontal();
        calcAlongAxis(0, true);
    }
    void calculateLayoutInputVertical() override { calcAlongAxis(1, true); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, true); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, true); }
};

}  // namespace engine
