#pragma once
// A canvas draws the graphics below it. A root canvas (no enabled canvas
// above) is a screen-space overlay: its rectangle is (W / s) x (H / s) with
// pivot (0.5, 0.5), localScale (s, s, s) and world position (W / 2, H / 2),
// s being its scale factor, so world coordinates below it are screen pixels
// (bottom-left origin). Root canvases draw in increasing sortingOrder (ties:
// the one enabled first draws first). A nested canvas draws inline with its
// parent canvas unless it overrides sorting; then it draws as a canvas of its
// own with its own sortingOrder. Taps reach a canvas through its
// GraphicRaycaster.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class World;

class Canvas : public Component {
public:
    Canvas() { setUiRole(UiRole::Canvas); }
    Canvas(const Canvas& other);
    ~Canvas() override;

    std::string typeName() const override { return "Canvas"; }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Nested canvases only: draw separately with this canvas's sortingOrder.
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas this one draws with: itself when root or overriding sorting,
    // otherwise that of the nearest enabled canvas above.
    const Canvas* sortingCanvas() const;
    // The sort order it draws at (that of sortingCanvas()).
    int effectiveSortingOrder() const;

    // Root canvases: set by a CanvasScaler (1 without one). Nested canvases
    // report their root's.
    float scaleFactor() const;
    void setScaleFactor(float s);
    float referencePixelsPerUnit() const;
    void setReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // Root canvases: places the rectangle over the screen (UIScreen size) for
    // the current scale factor. Runs on enable and every frame before layout.
    void refreshPlacement();

    // Enabled canvases of `world` (the current one when null), in the order
    // they were enabled.
    static std::vector<Canvas*> all(World* world = nullptr);
    // The order of enabling, used to break sort-order ties.
    uint64_t enableSerial() const { return enableSerial_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    uint64_t enableSerial_ = 0;
    bool listed_ = false;
};

}  // namespace engine
