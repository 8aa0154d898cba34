#pragma once
// The rectangle of a UI object: anchors (fractions of the parent's rectangle),
// pivot (fraction of its own), anchoredPosition and sizeDelta. Its local
// position is derived from these and the parent's rectangle on every read.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    std::string typeName() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Each setter changes only its own value.
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);

    // In the object's own space, origin at the pivot.
    Rect rect() const;
    // Bottom-left corner relative to the bottom-left anchor; top-right corner
    // relative to the top-right anchor. Setting one moves only that corner.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    // sizeDelta = size - parentSize * (anchorMax - anchorMin) on that axis.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, with `inset` from it and the given size.
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> getLocalCorners() const;
    std::array<Vector3, 4> getWorldCorners() const;
    // The world-space box around the four corners (rotation included).
    Rect getWorldRect() const;

    // The parent's rectangle (empty when the parent has no RectTransform).
    Rect parentRect() const;

    // x, y: the pivot's position in the parent's space; z kept separately.
    Vector3 localPosition() const override;
    void setLocalPosition(Vector3 value) override;
    void copyPlacementFrom(const Transform& other) override;

    // Called after any change of the rectangle values (layout marks itself dirty).
    using ChangeObserver = std::function<void(RectTransform&)>;
    static void setChangeObserver(ChangeObserver observer);

private:
    void changed();
    Vector2 anchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
