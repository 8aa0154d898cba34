#pragma once
// Sizes its own rectangle to the minimum or preferred size that the layout
// elements on its object report (for instance its group or text), per axis,
// keeping the current anchors.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    std::string typeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void setHorizontalFit(FitMode m);
    void setVerticalFit(FitMode m);

    void setLayoutHorizontal() override { fitAlongAxis(0); }
    void setLayoutVertical() override { fitAlongAxis(1); }

    void onEnable() override;
    void onDisable() override;

private:
    void fitAlongAxis(int axis);
    void setDirty();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
