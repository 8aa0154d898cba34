#include "engine/ui/FrameStatsOverlay.h"

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

struct FrameStatsOverlayBuilder {
    static FrameStatsOverlay* build(World& world) {
        GameObject* root = GameObject::createUI("FrameStatsOverlay");
        world.dontDestroyOnLoad(root);
        auto* canvas = root->addComponent<Canvas>();
        canvas->setSortingOrder(FrameStatsOverlay::kSortingOrder);
        auto* scaler = root->addComponent<CanvasScaler>();
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(0);

        GameObject* band = GameObject::createUI("Band", root);
        RectTransform* r = band->rectTransform();
        r->setAnchorMin({0, 1});
        r->setAnchorMax({1, 1});
        r->setPivot({0.5f, 1});
        r->setAnchoredPosition({0, 0});
        r->setSizeDelta({0, 56});
        auto* shade = band->addComponent<Image>();
        shade->setColor({0, 0, 0, 0.6f});
        shade->setRaycastTarget(false);

        GameObject* line = GameObject::createUI("Figures", band);
        RectTransform* lr = line->rectTransform();
        lr->setAnchorMin({0, 0});
        lr->setAnchorMax({1, 1});
        lr->setSizeDelta({-24, 0});
        auto* text = line->addComponent<Text>();
        if (auto font = TrueTypeFont::fallback()) text->setFont(font);
        text->setFontSize(26);
        text->setColor({1, 1, 1, 1});
        text->setAlignment(TextAnchor::MiddleLeft);
        text->setRaycastTarget(false);
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);

        auto* overlay = root->addComponent<FrameStatsOverlay>();
        overlay->text_ = text;
        return overlay;
    }
};

void FrameStatsOverlay::toggle(World& world) {
    FrameStatsOverlay* found = nullptr;
    for (Canvas* c : Canvas::all(&world))
        if (auto* o = c->gameObject()->getComponent<FrameStatsOverlay>()) found = o;
    if (!found) {
        found = FrameStatsOverlayBuilder::build(world);
        found->statsWereOn_ = FrameStats::global().enabled();
        FrameStats::global().setEnabled(true);
        return;
    }
    GameObject* root = found->gameObject();
    const bool show = !root->activeSelf();
    root->setActive(show);
    if (show) {
        found->statsWereOn_ = FrameStats::global().enabled();
        FrameStats::global().setEnabled(true);
    } else if (!found->statsWereOn_) {
        FrameStats::global().setEnabled(false);
    }
}

void FrameStatsOverlay::update() {
    const double now = Time::unscaledTime();
    if (now < nextRefresh_ || !text_) return;
    nextRefresh_ = now + 0.5;
    text_->setText(FrameStats::global().overlayText());
}

}  // namespace engine
