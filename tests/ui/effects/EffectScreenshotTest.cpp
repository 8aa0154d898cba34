/*
 * Shows effects one after another over a plain page, saves a picture at chosen moments and checks
 * that the animation has reached the intended stage, so the waits between the steps decide what
 * each picture contains.
 */
#include "EffectFixture.h"
#include "engine/ui/Image.h"

namespace effecttest {

// Pictures of the effects mid-animation over a plain page, for docs/.
TEST_F(EffectTest, Screenshots) {
    // Anchors at opposite corners with a size delta of zero stretch the page over the whole
    // canvas.
    engine::GameObject* page = engine::GameObject::createUI("Page", canvas_);
    page->rectTransform()->setAnchorMin({0, 0});
    page->rectTransform()->setAnchorMax({1, 1});
    page->rectTransform()->setSizeDelta({0, 0});
    page->addComponent<engine::Image>()->setColor({1.0f, 0.93f, 0.95f, 1});

    auto right = UIEffectManager::ShowEffectWithAnchoredPosition(RightPath, {0, 120});
    run(0.6);
    screenshot("effect-right.png");
    auto* bg = right->gameObject->findByPath("Bg")->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bg->fillAmount(), 1.0f);
    // With the first wait this makes 1.2 s, longer than the right effect's lifetime of 1 s, so it
    // is gone from the next picture.
    run(0.6);

    auto wrong = UIEffectManager::ShowEffectWithAnchoredPosition(WrongPath, {0, 120});
    // Short enough to catch the icon partly filled, which the two checks below confirm.
    run(0.2);
    screenshot("effect-wrong-mid.png");
    auto* icon = wrong->gameObject->findByPath("Bg/Icon")->getComponent<engine::Image>();
    EXPECT_GT(icon->fillAmount(), 0.0f);
    EXPECT_LT(icon->fillAmount(), 1.0f);
    run(1);

    // The reveal bursts with their particles under way.
    UIEffectManager::ShowEffectWithAnchoredPosition(DressPath, {-200, 500});
    UIEffectManager::ShowEffectWithAnchoredPosition(PuzzlePath, {150, -450});
    UIEffectManager::ShowEffectWithAnchoredPosition(ExplodePath, {300, 400});
    run(0.3);
    screenshot("effect-bursts.png");
    EXPECT_EQ(manager_->usingEffectDic.at(DressPath).size(), 1u);
}

}  // namespace effecttest
