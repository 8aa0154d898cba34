#pragma once
// A sprite drawn simple, sliced (9-slice), tiled or filled. Without a sprite
// it draws a plain quad in its colour. Also reports its picture's size to
// layout groups (sliced and tiled: the border sizes).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft90 = 0, TopLeft90 = 1, TopRight90 = 2, BottomRight90 = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    std::string typeName() const override { return "Image"; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void setType(Type t);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to [0, 1]
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void setPixelsPerUnitMultiplier(float m);  // at least 0.01

    // sprite pixels per unit / canvas reference pixels per unit (1 by default).
    float pixelsPerUnit() const;
    // anchorMax = anchorMin, sizeDelta = sprite rect size / pixelsPerUnit.
    void setNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override;

    // ILayoutElement
    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void populateMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
