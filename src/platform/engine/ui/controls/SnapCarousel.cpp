/*
 * Keeps a pooled window of items over a long horizontal list and eases the content until one item
 * sits at the viewport's centre. initialize prepares the ScrollRect and the content; after that
 * lateUpdate moves the content, then brings the shown items, the snapped index and the report up
 * to date, in that order. Positions come from measure, in the viewport's local space, and moves go
 * through shiftContent. An item comes from the pool or a template copy, passes through the
 * provider into shown_, and returns to the pool when its slot leaves the view.
 */
#include "engine/ui/controls/SnapCarousel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

// Only the configuration and the listeners are copied. Shown items, pool and templates belong to
// the source's content, so the copy starts without them.
SnapCarousel::SnapCarousel(const SnapCarousel& other)
    : Component(other), settings_(other.settings_), itemCount_(other.itemCount_), provider_(other.provider_),
      onSnapNearestChanged_(other.onSnapNearestChanged_) {}

ScrollRect* SnapCarousel::scrollRect() const { return getComponent<ScrollRect>(); }

void SnapCarousel::initialize(int itemCount, ItemProvider provider, SnapCarouselSettings settings) {
    ScrollRect* sr = scrollRect();
    if (!sr || !sr->content() || !sr->viewRect())
        throw std::logic_error("SnapCarousel needs a ScrollRect with content on " + gameObject()->name());
    // Written as !(size > 0) so that NaN is rejected too. The size is a divisor in nearestIndex
    // and updateShown.
    if (!(settings.itemDefaultSize > 0)) throw std::logic_error("SnapCarousel item size must be positive");
    // Must run before any item is created, while the content's children are still the templates.
    ensureTemplates();
    if (*initialized_) {
        // Re-initialising: every item goes back to the pool first.
        auto shown = *shown_;
        for (auto& r : shown)
            if (r) recycle(*r);
        shown_->clear();
    }
    settings_ = settings;
    itemCount_ = std::max(0, itemCount);
    provider_ = std::move(provider);
    *initialized_ = true;
    *snapTarget_ = -1;
    *snapVelocity_ = 0;
    *reported_ = -1;
    *snapped_ = -1;

    sr->setHorizontal(true);
    sr->setVertical(false);
    sr->setMovementType(ScrollRect::MovementType::Unrestricted);
    sr->stopMovement();
    RectTransform* c = sr->content();
    Layout before = measure();
    // With both x anchors and the pivot at 0, sizeDelta.x is the content's width, and a change of
    // the item count moves the right edge only.
    c->setAnchorMin({0, c->anchorMin().y});
    c->setAnchorMax({0, c->anchorMax().y});
    c->setPivot({0, c->pivot().y});
    resizeContent();
    // Keep the content's left edge where it was, item 0 at the viewport's left by default.
    Layout after = measure();
    // Puts the content's left edge on the viewport's: viewMin -150 and contentLeft -90 give a
    // shift of -60.
    shiftContent((before.viewMin - after.contentLeft));
    updateShown();
    updateSnapped();
}

void SnapCarousel::resizeContent() {
    RectTransform* c = scrollRect()->content();
    Vector2 sd = c->sizeDelta();
    sd.x = itemCount_ * settings_.itemDefaultSize;
    c->setSizeDelta(sd);
}

void SnapCarousel::setItemCount(int count) {
    if (!*initialized_) {
        itemCount_ = std::max(0, count);
        return;
    }
    itemCount_ = std::max(0, count);
    resizeContent();
    refreshAllShownItems();
    updateSnapped();
}

void SnapCarousel::ensureTemplates() const {
    if (*templatesCollected_) return;
    ScrollRect* sr = scrollRect();
    // Returns without setting the flag, so a later call can still collect the templates once there
    // is content.
    if (!sr || !sr->content()) return;
    *templatesCollected_ = true;
    for (GameObject* child : sr->content()->gameObject()->children()) {
        if (child->getComponent<SnapCarouselItem>()) continue;
        templates_->emplace_back(child);
    }
    for (auto& t : *templates_) t->setActive(false);
}

void SnapCarousel::awake() { ensureTemplates(); }

GameObject* SnapCarousel::itemTemplate(const std::string& name) const {
    ensureTemplates();
    for (auto& t : *templates_)
        if (t && t->name() == name) return t.get();
    return nullptr;
}

std::vector<GameObject*> SnapCarousel::itemTemplates() const {
    ensureTemplates();
    std::vector<GameObject*> out;
    for (auto& t : *templates_)
        if (t) out.push_back(t.get());
    return out;
}

// A reused object keeps whatever the provider last put into it, so the provider has to fill it in
// again. Its index stays -1 until updateShown accepts it.
GameObject* SnapCarousel::newItem(const std::string& templateName) {
    for (auto it = pool_->begin(); it != pool_->end(); ++it) {
        SnapCarouselItem* item = it->get();
        if (item && item->templateName_ == templateName) {
            // Erasing invalidates the iterator; the loop is left right after, and item was fetched
            // before.
            pool_->erase(it);
            item->gameObject()->setActive(true);
            return item->gameObject();
        }
    }
    GameObject* tpl = itemTemplate(templateName);
    ScrollRect* sr = scrollRect();
    if (!tpl || !sr || !sr->content()) {
        Log::error("SnapCarousel " + gameObject()->name() + ": no item template named " + templateName);
        return nullptr;
    }
    GameObject* copy = gameObject()->world()->instantiate(*tpl, sr->content()->gameObject());
    copy->setName(templateName);
    auto* item = copy->getComponent<SnapCarouselItem>();
    if (!item) item = copy->addComponent<SnapCarouselItem>();
    item->templateName_ = templateName;
    item->carousel_ = this;
    item->itemIndex_ = -1;
    copy->setActive(true);
    return copy;
}

SnapCarousel::Layout SnapCarousel::measure() const {
    Layout l;
    ScrollRect* sr = scrollRect();
    RectTransform* view = sr ? sr->viewRect() : nullptr;
    RectTransform* c = sr ? sr->content() : nullptr;
    if (!view || !c) return l;
    Rect vr = view->rect();
    l.viewMin = vr.xMin();
    l.viewMax = vr.xMax();
    Matrix2D toView = view->worldToLocalMatrix();
    float left = FLT_MAX;
    // The smallest corner x is the left edge whatever the content's pivot is.
    for (const Vector3& corner : c->getWorldCorners()) left = std::min(left, toView.transformPoint(corner.xy()).x);
    l.contentLeft = left;
    return l;
}

// dx is measured in viewport units but added to anchoredPosition, so the content's parent and the
// viewport must share one scale.
void SnapCarousel::shiftContent(float dx) {
    if (dx == 0) return;
    RectTransform* c = scrollRect()->content();
    Vector2 ap = c->anchoredPosition();
    ap.x += dx;
    c->setAnchoredPosition(ap);
}

// The slot that contains the centre is also the one whose middle is nearest. With the view at
// -150..150, contentLeft -130 and size 100, (0 + 130) / 100 = 1.3 gives item 1. Beyond the ends
// the result is clamped to the first or last item.
int SnapCarousel::nearestIndex(const Layout& l) const {
    if (itemCount_ <= 0) return -1;
    float centre = (l.viewMin + l.viewMax) * 0.5f;
    int i = static_cast<int>(std::floor((centre - l.contentLeft) / settings_.itemDefaultSize));
    return std::clamp(i, 0, itemCount_ - 1);
}

void SnapCarousel::movePanelToItemIndex(int index, float offset) {
    if (!*initialized_ || itemCount_ <= 0) return;
    index = std::clamp(index, 0, itemCount_ - 1);
    Layout l = measure();
    // Example: viewMin -150, offset 20, index 3 and size 100 give -430, so slot 3 starts at -430 +
    // 300 = -130, 20 units inside the view.
    float targetLeft = l.viewMin + offset - index * settings_.itemDefaultSize;
    shiftContent(targetLeft - l.contentLeft);
    scrollRect()->stopMovement();
    *snapTarget_ = -1;
    *snapVelocity_ = 0;
    updateShown();
    updateSnapped();
}

void SnapCarousel::setSnapTargetItemIndex(int index) {
    if (!*initialized_ || itemCount_ <= 0) return;
    *snapTarget_ = std::clamp(index, 0, itemCount_ - 1);
    *snapVelocity_ = 0;
    scrollRect()->stopMovement();
}

std::vector<SnapCarouselItem*> SnapCarousel::shownItems() const {
    std::vector<SnapCarouselItem*> out;
    for (auto& r : *shown_)
        if (r) out.push_back(r.get());
    // shown_ is in order of creation: scrolling back appends lower indices after higher ones.
    std::sort(out.begin(), out.end(),
              [](SnapCarouselItem* a, SnapCarouselItem* b) { return a->itemIndex() < b->itemIndex(); });
    return out;
}

SnapCarouselItem* SnapCarousel::shownItemByIndex(int index) const {
    for (auto& r : *shown_)
        if (r && r->itemIndex() == index) return r.get();
    return nullptr;
}

// Does not touch shown_; the caller must drop the item from there, or it would be both shown and
// pooled.
void SnapCarousel::recycle(SnapCarouselItem& item) {
    item.itemIndex_ = -1;
    item.gameObject()->setActive(false);
    pool_->emplace_back(&item);
}

void SnapCarousel::placeItem(SnapCarouselItem& item) {
    RectTransform* rt = item.gameObject()->rectTransform();
    if (!rt) return;
    rt->setAnchorMin({0, rt->anchorMin().y});
    rt->setAnchorMax({0, rt->anchorMax().y});
    // Read after the anchors are set, since they affect the width.
    float width = rt->rect().width;
    float centre = (item.itemIndex_ + 0.5f) * settings_.itemDefaultSize;
    Vector2 ap = rt->anchoredPosition();
    // anchoredPosition places the pivot, so it is offset from the slot's centre. Item 2 with size
    // 100, width 80 and pivot 0: 250 - 0.5 x 80 = 210, and the item spans 210..290.
    ap.x = centre - (0.5f - rt->pivot().x) * width;
    rt->setAnchoredPosition(ap);
}

void SnapCarousel::updateShown() {
    // The provider runs inside this method and may call back into the carousel; the flag stops a
    // nested pass from changing shown_ during the work.
    if (!*initialized_ || *updatingShown_) return;
    *updatingShown_ = true;
    // Drop references to destroyed items first, as the loop below dereferences them unchecked.
    std::erase_if(*shown_, [](const Ref<SnapCarouselItem>& r) { return !r; });
    std::erase_if(*pool_, [](const Ref<SnapCarouselItem>& r) { return !r; });
    Layout l = measure();
    float size = settings_.itemDefaultSize;
    const float eps = 1e-3f;
    // eps, a fraction of a slot, keeps rounding from adding a slot that merely touches the view's
    // edge. For a 300 wide view, size 100 and the content 130 to the left: first = floor(1.3) = 1,
    // last = ceil(4.3) - 1 = 4. An empty list gives last = -1, so everything is recycled.
    int first = static_cast<int>(std::floor((l.viewMin - l.contentLeft) / size + eps));
    int last = static_cast<int>(std::ceil((l.viewMax - l.contentLeft) / size - eps)) - 1;
    first = std::max(first, 0);
    last = std::min(last, itemCount_ - 1);
    // Items leaving the view go back to the pool.
    std::vector<Ref<SnapCarouselItem>> keep;
    for (auto& r : *shown_) {
        int i = r->itemIndex();
        if (i < first || i > last) recycle(*r);
        else keep.push_back(r);
    }
    *shown_ = std::move(keep);
    // Runs after the recycling above so that the provider can reuse those objects. An index left
    // without an item is asked for again on the next pass.
    for (int i = first; i <= last; ++i) {
        if (shownItemByIndex(i)) continue;
        GameObject* go = provider_ ? provider_(*this, i) : nullptr;
        if (!go) continue;
        auto* item = go->getComponent<SnapCarouselItem>();
        if (!item || item->carousel() != this) {
            Log::error("SnapCarousel " + gameObject()->name() + ": the item provider must return an object from newItem");
            continue;
        }
        item->itemIndex_ = i;
        shown_->emplace_back(item);
    }
    for (auto& r : *shown_)
        if (r) placeItem(*r);
    *updatingShown_ = false;
}

void SnapCarousel::refreshAllShownItems() {
    if (!*initialized_) return;
    auto shown = *shown_;
    for (auto& r : shown)
        if (r) recycle(*r);
    shown_->clear();
    updateShown();
}

void SnapCarousel::updateSnapped() { *snapped_ = nearestIndex(measure()); }

// An index without a shown item stays unreported and is tried again in the next late update.
void SnapCarousel::reportSnapped() {
    int index = *snapped_;
    if (index < 0 || index == *reported_) return;
    SnapCarouselItem* item = shownItemByIndex(index);
    if (!item) return;  // reported once the item exists
    *reported_ = index;
    onSnapNearestChanged_.invoke(*this, *item);
}

void SnapCarousel::lateUpdate() {
    if (!*initialized_) return;
    ScrollRect* sr = scrollRect();
    if (!sr || !sr->content()) return;
    float dt = static_cast<float>(Time::unscaledDeltaTime());
    if (sr->isDragging()) {
        *snapTarget_ = -1;
        *snapVelocity_ = 0;
    } else if (itemCount_ > 0) {
        Layout l = measure();
        float centre = (l.viewMin + l.viewMax) * 0.5f;
        // A new target is chosen only when none is set, so a running move keeps its item even if
        // another becomes nearest on the way.
        if (*snapTarget_ < 0 && std::fabs(sr->velocity().x) < settings_.snapVelocityThreshold) {
            int nearest = nearestIndex(l);
            float targetLeft = centre - (nearest + 0.5f) * settings_.itemDefaultSize;
            // Already in place (within rounding): nothing to do.
            if (std::fabs(targetLeft - l.contentLeft) > 1e-3f) *snapTarget_ = nearest;
        }
        if (*snapTarget_ >= 0) {
            // The ScrollRect's own inertia would otherwise move the content as well.
            sr->stopMovement();
            float targetLeft = centre - (*snapTarget_ + 0.5f) * settings_.itemDefaultSize;
            float left = l.contentLeft;
            // snapVelocity_ is updated by the call and carries the speed to the next frame. With
            // dt 0 no time has passed, so the content stays.
            float next = dt > 0 ? mathf::smoothDamp(left, targetLeft, *snapVelocity_, settings_.smoothDampRate, dt) : left;
            // SmoothDamp slows down as it approaches, so the last bit is covered in one step.
            // Landing exactly also makes the check above find the list in place next frame.
            if (std::fabs(targetLeft - next) < settings_.snapFinishThreshold) {
                next = targetLeft;
                *snapTarget_ = -1;
                *snapVelocity_ = 0;
            }
            shiftContent(next - left);
        }
    }
    updateShown();
    updateSnapped();
    // Comes last because it looks up the snapped item among those updateShown has just created.
    reportSnapped();
}

}  // namespace engine
