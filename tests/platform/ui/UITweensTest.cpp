/*
 * Runs UI tweens by hand and compares values part-way and at the end. Each test starts tweens
 * through UITweens and advances them with step(), which updates the global Tweens list without
 * running a world frame. Linear easing makes the expected values plain proportions of the elapsed
 * time.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using namespace uitest;

namespace {

class UiTweens : public UiTest {
protected:
    // The tween list is shared by all tests, so leftovers are cleared while the fixture's world
    // and their targets still exist.
    void TearDown() override { Tweens::clear(); }
    // The tween pass of one frame of `dt` (the application does this in its Tween hook).
    void step(double dt) { Tweens::update(dt, dt); }
};

TEST_F(UiTweens, FadeChangesOnlyAlpha) {
    Image* img = makeImage("Img", root, {0, 0}, {10, 10});
    img->setColor({0.2f, 0.4f, 0.6f, 1});
    UITweens::fade(*img, 0, 1).setEase(Ease::Linear);
    step(0.5);
    EXPECT_NEAR(img->color().a, 0.5f, 1e-5);
    EXPECT_NEAR(img->color().g, 0.4f, 1e-6);
    step(0.5);
    EXPECT_NEAR(img->color().a, 0, 1e-6);

    auto* group = img->gameObject()->addComponent<CanvasGroup>();
    UITweens::fade(*group, 0.2f, 1).setEase(Ease::Linear);
    // From 1 towards 0.2, a quarter of the way: 1 - 0.8 * 0.25 = 0.8.
    step(0.25);
    EXPECT_NEAR(group->alpha(), 0.8f, 1e-5);
}

TEST_F(UiTweens, FillAmountEndIsClampedAndMovesAndScale) {
    Image* img = makeImage("Bar", root, {0, 0}, {10, 10});
    img->setFillAmount(0);
    UITweens::fillAmount(*img, 2, 1).setEase(Ease::Linear);
    step(0.5);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-5);  // towards 1, not 2

    RectTransform* rt = img->rectTransform();
    UITweens::anchoredMove(*rt, {100, 0}, 1).setEase(Ease::Linear);
    UITweens::scale(*rt, 3, 1).setEase(Ease::Linear);
    // Scale goes from 1 to 3 on each axis, so halfway is 2.
    step(0.5);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-4);
    EXPECT_EQ(rt->localScale(), (Vector3{2, 2, 2}));
    // The anchored move is only half done and ends in the same step at x = 100, so this later
    // tween must write last for the position to come out as 0.
    UITweens::move(*rt, {0, 0, 0}, 1).setEase(Ease::Linear);  // world: the screen's bottom-left
    step(1);
    EXPECT_NEAR(rt->position().x, 0, 1e-3);
    EXPECT_NEAR(rt->position().y, 0, 1e-3);
}

TEST_F(UiTweens, LocalMoveWorksInTheParentsSpaceAndMoveInTheWorld) {
    GameObject* panel = makeUI("Panel", root, {50, 20}, {100, 100});  // its centre is screen (250, 170)
    panel->transform()->setLocalScale({2, 2, 1});
    RectTransform* a = makeUI("A", panel, {0, 0}, {10, 10})->rectTransform();
    RectTransform* b = makeUI("B", panel, {0, 0}, {10, 10})->rectTransform();
    UITweens::localMove(*a, {10, 0, 0}, 1).setEase(Ease::Linear);
    // The target is 20 screen units right of the panel's centre, which is 10 local units at scale
    // 2; both children therefore pass the same points.
    UITweens::move(*b, {270, 170, 0}, 1).setEase(Ease::Linear);
    step(0.5);
    EXPECT_NEAR(a->localPosition().x, 5, 1e-4);
    EXPECT_NEAR(a->position().x, 260, 1e-3);  // 5 local units at scale 2
    EXPECT_NEAR(b->position().x, 260, 1e-3);
    EXPECT_NEAR(b->localPosition().x, 5, 1e-4);
    step(0.5);
    EXPECT_NEAR(a->localPosition().x, 10, 1e-4);
    EXPECT_NEAR(b->position().x, 270, 1e-3);
    EXPECT_NEAR(b->position().y, 170, 1e-3);
}

TEST_F(UiTweens, TargetIsTheComponentAndDiesWithIt) {
    Image* img = makeImage("Img", root, {0, 0}, {10, 10});
    bool killed = false, completed = false;
    UITweens::fade(*img, 0, 1).onKill([&] { killed = true; }).onComplete([&] { completed = true; });
    step(0.1);
    // The component itself is the key; the returned 1 is the number of tweens killed.
    EXPECT_EQ(Tweens::kill(img), 1);
    EXPECT_TRUE(killed);

    killed = false;
    UITweens::fade(*img, 0, 1).onKill([&] { killed = true; }).onComplete([&] { completed = true; });
    step(0.1);
    destroy(img->gameObject());
    // The object's end is given a frame and a further tween pass to reach the tween. Only 0.2 of
    // its 1 second has run by then, so it cannot have completed by itself.
    world.runFrame();
    step(0.1);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
}

TEST_F(UiTweens, TypedTextRevealsCharactersSkippingTags) {
    Text* t = makeUI("T", root, {0, 0}, {100, 30})->addComponent<Text>();
    UITweens::typeText(*t, "<b>ab</b>cd", 2).setEase(Ease::Linear);
    // Four visible characters in 2 seconds make one per half second. After 1 second "ab" is shown,
    // with its closing tag, since tags take no time.
    step(1);
    EXPECT_EQ(t->text(), "<b>ab</b>");
    step(0.5);
    EXPECT_EQ(t->text(), "<b>ab</b>c");
}

}  // namespace
