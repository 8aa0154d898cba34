/*
 * Checks how the loading view lays itself out and turns a progress value into text, bar width and
 * a retry button. makeView activates a view on a canvas of a chosen screen height; the tests then
 * call its methods directly and read its widgets, mostly without running a frame. Values given to
 * ShowSceneProgress and SetFill are clamped to 0..1 before they reach the widgets. Begin clears
 * the percentage and hides the button, so the tests for percent text and failure call it first.
 */
#include "FlowFixture.h"

namespace {

class ProgressViewTest : public FlowFixture {
protected:
    // The current world owns the new objects, so the returned pointer goes stale once world_ is
    // replaced.
    LoadingProgressView* makeView(float screenHeight) {
        // Without this reset the new override would be constructed before the old one is
        // destroyed, and the old destructor would run last.
        screen_.reset();
        screen_ = std::make_unique<engine::ScopedScreenSize>(engine::Vector2{1080, screenHeight});
        engine::GameObject* canvas = engine::GameObject::createUI("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* object = engine::GameObject::createUI("View", canvas);
        // Kept inactive until the sprite names are set, because activation is what initializes the
        // view.
        object->setActive(false);
        auto* view = object->addComponent<LoadingProgressView>();
        view->trackSprite = "LoadingUI/Track";
        view->fillSprite = "LoadingUI/Fill";
        view->buttonSprite = "LoadingUI/RetryButton";
        object->setActive(true);
        return view;
    }
    static float clipWidth(LoadingProgressView* v) { return v->fillClip->sizeDelta().x; }

    std::unique_ptr<engine::ScopedScreenSize> screen_;
};

}  // namespace

TEST_F(ProgressViewTest, BuildsItsLayoutOnceWithTheGivenPlacement) {
    LoadingProgressView* view = makeView(1920);
    engine::GameObject* root = view->gameObject();
    ASSERT_TRUE(view->initialized);
    EXPECT_EQ(root->rectTransform()->sizeDelta().y, 2341);
    EXPECT_EQ(root->rectTransform()->anchorMin(), (engine::Vector2{0, 0.5f}));
    EXPECT_EQ(root->rectTransform()->anchorMax(), (engine::Vector2{1, 0.5f}));

    // Both anchors of a child are the same point, so its sizeDelta is its real size and not a
    // difference from the parent's.
    struct Expect {
        const char* path;
        float anchorY, width, height;
    };
    for (const Expect& e : {Expect{"Stage", 0.22469f, 1000, 62}, Expect{"Progress", 0.19692f, 980, 76},
                            Expect{"Bytes", 0.14737f, 980, 55}, Expect{"Track", 0.16916f, 660, 34},
                            Expect{"Retry", 0.08625f, 389, 88}}) {
        SCOPED_TRACE(e.path);
        engine::GameObject* child = root->findByPath(e.path);
        ASSERT_NE(child, nullptr);
        auto* rect = child->rectTransform();
        EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, e.anchorY}));
        EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0.5f, e.anchorY}));
        EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{e.width, e.height}));
    }
    EXPECT_EQ(view->title->fontSize(), 38);
    EXPECT_EQ(view->percentage->fontSize(), 56);
    EXPECT_EQ(view->amount->fontSize(), 32);
    EXPECT_FALSE(view->title->raycastTarget());
    EXPECT_EQ(view->title->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_NE(root->findByPath("Track/FillClip")->getComponent<engine::RectMask2D>(), nullptr);
    auto* fill = root->findByPath("Track/FillClip/Fill")->getComponent<engine::Image>();
    EXPECT_EQ(fill->type(), engine::Image::Type::Tiled);
    EXPECT_NE(fill->sprite(), nullptr);
    // The fill keeps the full 660 x 34 of the track; progress narrows the clip around it, so the
    // tiled picture is cut off, not squeezed.
    EXPECT_EQ(view->fillImage->sizeDelta(), (engine::Vector2{660, 34}));
    EXPECT_EQ(root->findByPath("Retry/Label")->getComponent<engine::Text>()->text(), "重新尝试");
    EXPECT_FALSE(view->retryButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->retryButton->colors().pressedColor.r, 0.85f);

    // Activation has already built the children, so neither a second Initialize nor Begin may add
    // more.
    size_t children = root->childCount();
    view->Initialize();
    view->Begin();
    EXPECT_EQ(root->childCount(), children);
    EXPECT_EQ(view->title->text(), "正在检查本关资源");
    EXPECT_EQ(view->percentage->text(), "");
    // No shown percent (0 to 100) equals -2, so the first progress after Begin counts as a change
    // and sets the text.
    EXPECT_EQ(view->lastPercent, -2);
}

TEST_F(ProgressViewTest, PercentTextFollowsTheWholePercentBelowTheValue) {
    LoadingProgressView* view = makeView(1920);
    view->Begin();
    struct Case {
        float value;
        const char* text;
    };
    // Percents are rounded down: 0.999 is 99.9 and shows 99%, so 100% does not appear early. 3 and
    // -1 are clamped to 1 and 0.
    for (const Case& c : {Case{0, "0%"}, Case{0.004f, "0%"}, Case{0.4f, "40%"}, Case{0.999f, "99%"},
                          Case{0.99999f, "99%"}, Case{1, "100%"}, Case{3, "100%"}, Case{-1, "0%"}}) {
        SCOPED_TRACE(c.value);
        view->ShowSceneProgress(c.value);
        EXPECT_EQ(view->percentage->text(), c.text);
        EXPECT_EQ(view->title->text(), "正在加载场景");
    }
    // The text is set again only when the whole percent changes.
    view->ShowSceneProgress(0.41f);
    // The font size is a probe, since setting the text also restores 56. 0.419 is still 41%, so 20
    // survives; 0.42 is a new percent and brings 56 back.
    view->percentage->setFontSize(20);
    view->ShowSceneProgress(0.419f);
    EXPECT_EQ(view->percentage->fontSize(), 20);
    view->ShowSceneProgress(0.42f);
    EXPECT_EQ(view->percentage->fontSize(), 56);
    EXPECT_EQ(view->percentage->text(), "42%");
}

TEST_F(ProgressViewTest, FillWidthIsZeroAtZeroAndAtLeastTheMinimumAboveIt) {
    LoadingProgressView* view = makeView(1920);
    engine::GameObject* moonObject = engine::GameObject::createUI("Moon", view->gameObject());
    auto* moon = moonObject->addComponent<engine::Image>();
    // SetFill drives this image too, with the clamped fraction and without the offset used for the
    // bar.
    view->moon = moon;
    // Above zero the width is value * 653.2 + 3.4: 0.5 gives 330, half the track, and 1 gives
    // 656.6, which is 3.4 short of its end. Zero and below give no width at all.
    struct Case {
        float value;
        float width;
        float fraction;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{-0.5f, 0, 0}, Case{1e-6f, 1e-6f * 653.2f + 3.4f, 1e-6f},
                          Case{0.5f, 0.5f * 653.2f + 3.4f, 0.5f}, Case{1, 656.6f, 1}, Case{7, 656.6f, 1}}) {
        SCOPED_TRACE(c.value);
        view->SetFill(c.value);
        EXPECT_FLOAT_EQ(clipWidth(view), c.width);
        EXPECT_FLOAT_EQ(view->Progress, c.fraction);
        EXPECT_FLOAT_EQ(moon->fillAmount(), c.fraction);
    }
    view->SetFill(1e-9f);
    EXPECT_GE(clipWidth(view), 3.4f);
}

TEST_F(ProgressViewTest, SitsAtZeroOnTallCanvasesAndMovesUpOnShorterOnes) {
    // The offset is 1052.5887 minus half the screen height, but not below zero: 1920 gives
    // 92.5887, while 2400 would give a negative value and yields 0.
    struct Case {
        float screenHeight;
        float y;
    };
    for (const Case& c : {Case{2105.1774f, 0}, Case{2400, 0}, Case{1920, 1052.5887f - 960}, Case{1600, 1052.5887f - 800}}) {
        SCOPED_TRACE(c.screenHeight);
        world_.reset();  // one World at a time: the old one must go first
        world_ = std::make_unique<engine::World>();
        LoadingProgressView* view = makeView(c.screenHeight);
        EXPECT_NEAR(view->gameObject()->rectTransform()->anchoredPosition().y, c.y, 1e-3);
        engine::GameObject* caption = engine::GameObject::createUI("Caption", view->gameObject()->parent());
        caption->rectTransform()->setAnchoredPosition({12, -40});
        // Binding adds the view's offset to the caption's own position: at height 1920 its y goes
        // from -40 to 52.5887 and x stays 12.
        view->BindCaption(caption->rectTransform());
        EXPECT_NEAR(caption->rectTransform()->anchoredPosition().x, 12, 1e-4);
        EXPECT_NEAR(caption->rectTransform()->anchoredPosition().y, c.y - 40, 1e-3);
    }
    // A change of screen height refits the view on the next frame.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    LoadingProgressView* view = makeView(2400);
    EXPECT_FLOAT_EQ(view->gameObject()->rectTransform()->anchoredPosition().y, 0);
    // Nothing tells the view about the new size; it has to notice during a frame and move to
    // 1052.5887 - 900 = 152.5887.
    engine::UIScreen::setSize(engine::Vector2{1080, 1800});
    world_->runFrames(2);
    EXPECT_NEAR(view->gameObject()->rectTransform()->anchoredPosition().y, 1052.5887f - 900, 1e-3);
}

TEST_F(ProgressViewTest, FailureShowsTheRetryOnlyWithAnActionAndRetryRunsOnce) {
    LoadingProgressView* view = makeView(1920);
    view->Begin();
    view->ShowSceneProgress(0.37f);
    // With no action to run, the message appears without a button. Percent and bar stay where the
    // load stopped: 0.37 * 653.2 + 3.4 = 245.084.
    view->ShowFailure(nullptr);
    EXPECT_EQ(view->title->text(), "资源加载失败，请重新尝试");
    EXPECT_FALSE(view->retryButton->gameObject()->activeSelf());
    EXPECT_EQ(view->percentage->text(), "37%");  // kept
    EXPECT_FLOAT_EQ(clipWidth(view), 0.37f * 653.2f + 3.4f);

    int runs = 0;
    view->ShowFailure([&] { ++runs; });
    ASSERT_TRUE(view->retryButton->gameObject()->activeInHierarchy());
    view->retryButton->press();
    view->retryButton->press();
    // This call bypasses the button, so a count of one shows that the handler itself refuses to
    // run twice.
    view->OnRetry();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(view->retryButton->interactable());
    view->Begin();
    EXPECT_FALSE(view->retryButton->gameObject()->activeSelf());
}
