#pragma once
// A horizontal, pooled, snapping list on a ScrollRect (on the same object).
//
// Items are laid out left to right in slots of itemSize (the default item
// size, spacing included) from the content's left edge; item i is centred in
// slot i. Only items whose slot overlaps the viewport exist: for each newly
// visible index the item provider is called and returns an object from
// newItem(templateName); items leaving the view go back to the pool
// (deactivated). Templates are the children of the content present at
// initialize (they are deactivated), copied with World::instantiate.
//
// The snap point is the viewport's centre; the snapped item is the one whose
// slot centre is nearest to it (clamped to the list). After a release, once
// the scroll speed falls below snapVelocityThreshold, the list moves to centre
// the snapped item, with SmoothDamp of smoothing time `smoothDampRate`
// (unscaled time); setSnapTargetItemIndex moves to a given item the same way;
// a drag cancels the move. initialize turns the ScrollRect into a horizontal
// unrestricted one: the snapping keeps the list inside its ends.
//
// snappedItemIndex() is current after every move (including
// movePanelToItemIndex and initialize). onSnapNearestChanged fires in the
// carousel's late update whenever the snapped index differs from the last one
// reported (none at first), so the first report comes in the first frame
// after initialization.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/SnapCarouselItem.h"
#include "engine/ui/controls/UIEvent.h"
#include "engine/ui/layout/Transient.h"

namespace engine {

struct SnapCarouselSettings {
    float smoothDampRate = 0.3f;
    float itemDefaultSize = 20;
    float snapVelocityThreshold = 145;
    // Distance (units) under which a snap move ends exactly on its target.
    float snapFinishThreshold = 0.1f;
};

class SnapCarousel : public Component {
public:
    using ItemProvider = std::function<GameObject*(SnapCarousel&, int index)>;

    SnapCarousel() = default;
    SnapCarousel(const SnapCarousel& other);

    std::string typeName() const override { return "SnapCarousel"; }

    // Throws std::logic_error without a ScrollRect with content on this object,
    // or with a non-positive item size.
    void initialize(int itemCount, ItemProvider provider, SnapCarouselSettings settings = {});
    bool isInitialized() const { return *initialized_; }
    ScrollRect* scrollRect() const;
    const SnapCarouselSettings& settings() const { return settings_; }

    int itemCount() const { return itemCount_; }
    void setItemCount(int count);
    float itemSize() const { return settings_.itemDefaultSize; }

    // A pooled object copied from the named template (nullptr and an error
    // when there is no such template). Call from the item provider.
    GameObject* newItem(const std::string& templateName);
    GameObject* itemTemplate(const std::string& name) const;
    // The templates in child order. Templates are the children of the
    // ScrollRect's content when first looked for (at awake, or later on first
    // use); they are deactivated then. Usable before initialize.
    std::vector<GameObject*> itemTemplates() const;

    // Moves the content at once so that item `index` starts `offset` units
    // from the viewport's left edge; stops scrolling and any snap move.
    void movePanelToItemIndex(int index, float offset);
    // Moves smoothly until item `index` is centred.
    void setSnapTargetItemIndex(int index);
    // -1 when no snap move runs.
    int snapTargetItemIndex() const { return *initialized_ ? *snapTarget_ : -1; }
    // The item nearest to the viewport's centre (-1 before initialize).
    int snappedItemIndex() const { return *initialized_ ? *snapped_ : -1; }

    // Shown items in index order.
    std::vector<SnapCarouselItem*> shownItems() const;
    SnapCarouselItem* shownItemByIndex(int index) const;
    // Asks the provider again for every shown index.
    void refreshAllShownItems();

    UIEvent<SnapCarousel&, SnapCarouselItem&>& onSnapNearestChanged() { return onSnapNearestChanged_; }

    void awake() override;
    void lateUpdate() override;

private:
    void ensureTemplates() const;
    struct Layout {
        float viewMin = 0, viewMax = 0, contentLeft = 0;
    };
    Layout measure() const;
    void shiftContent(float dx);
    int nearestIndex(const Layout& l) const;
    void updateShown();
    void placeItem(SnapCarouselItem& item);
    void recycle(SnapCarouselItem& item);
    void updateSnapped();
    void reportSnapped();
    void resizeContent();

    SnapCarouselSettings settings_;
    int itemCount_ = 0;
    ItemProvider provider_;
    UIEvent<SnapCarousel&, SnapCarouselItem&> onSnapNearestChanged_;

    Transient<bool> initialized_;
    mutable Transient<std::vector<Ref<GameObject>>> templates_;
    mutable Transient<bool> templatesCollected_;
    Transient<std::vector<Ref<SnapCarouselItem>>> shown_;
    Transient<std::vector<Ref<SnapCarouselItem>>> pool_;
    Transient<int> snapTarget_;
    Transient<float> snapVelocity_;
    Transient<int> snapped_;
    Transient<int> reported_;
    Transient<bool> updatingShown_;
};

}  // namespace engine
