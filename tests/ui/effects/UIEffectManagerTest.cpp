/*
 * Checks how effect copies are created, limited, closed and reused, and how the effects on them
 * animate. ShowEffect returns a record that sits in usingEffectDic under the template's path. When
 * its close time has passed, a later frame hides the copy and moves the record to unusedEffectDic,
 * or destroys the copy if the template asks for it. The next showing takes a waiting record first.
 * Tests keep the returned record and compare object pointers to tell a reused copy from a new one.
 */
#include <limits>
#include <set>

#include "EffectFixture.h"
#include "engine/ui/Image.h"
#include "ui/ParticleUIEffect.h"
#include "prompts/RightUIEffect.h"
#include "ui/TweenSequenceComponent.h"
#include "core/UIElementBuilder.h"

namespace effecttest {

// Ten copies are the default limit of a template. At the limit, a further showing restarts the
// newest copy and adds none.
TEST_F(EffectTest, EleventhRightEffectTakesOverTheMostRecentCopy) {
    std::vector<std::shared_ptr<EffectData>> shown;
    for (int i = 0; i < 10; ++i)
        shown.push_back(UIEffectManager::ShowEffect(RightPath, engine::Vector3{100.0f + 10 * i, 300, 0}));
    // Half a second is also less than the lifetime of 1 s, so the ten are still showing and none
    // is free for reuse.
    run(0.5);  // the tenth's fills have finished
    auto* tenthBg = shown[9]->gameObject->findByPath("Bg")->getComponent<engine::Image>();
    ASSERT_NE(tenthBg, nullptr);
    EXPECT_FLOAT_EQ(tenthBg->fillAmount(), 1.0f);

    // No frame runs between this reading and the showing, so the new close time must be exactly
    // this value plus the lifetime of 1 s.
    const float before = now();
    auto eleventh = UIEffectManager::ShowEffect(RightPath, engine::Vector3{700, 900, 0});
    ASSERT_TRUE(eleventh);
    EXPECT_EQ(eleventh->gameObject.get(), shown[9]->gameObject.get());
    EXPECT_EQ(copiesNamed("RightEffect"), 10u);
    // Restarted at its new place, with a new close time.
    EXPECT_FLOAT_EQ(eleventh->rectTransform->position().x, 700);
    EXPECT_FLOAT_EQ(eleventh->rectTransform->position().y, 900);
    // The same image was full a moment ago. Back at 0, it shows that the animation began again and
    // the copy wasn't just moved.
    EXPECT_FLOAT_EQ(tenthBg->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(eleventh->closeTime, before + 1.0f);
    EXPECT_TRUE(eleventh->gameObject->activeSelf());
    // The copy becomes the last child of the canvas, and later siblings are drawn on top.
    EXPECT_EQ(eleventh->gameObject.get(), canvas_->children().back());
    // The others keep their places.
    EXPECT_FLOAT_EQ(shown[8]->rectTransform->position().x, 180);
    const auto& showing = manager_->usingEffectDic.at(RightPath);
    ASSERT_EQ(showing.size(), 10u);
    // The taken-over copy is still the newest entry, so a twelfth showing would pick it again.
    EXPECT_EQ(showing.back().get(), eleventh.get());
}

TEST_F(EffectTest, LimitOverridePerTemplate) {
    UIEffectManager::SetMaxNum(WrongPath, 2);
    auto a = UIEffectManager::ShowEffect(WrongPath);
    auto b = UIEffectManager::ShowEffect(WrongPath);
    auto c = UIEffectManager::ShowEffect(WrongPath);
    EXPECT_NE(a->gameObject.get(), b->gameObject.get());
    // With a limit of 2, the third showing takes over b, the most recent copy, and a is left
    // alone.
    EXPECT_EQ(c->gameObject.get(), b->gameObject.get());
    EXPECT_EQ(copiesNamed("WrongEffect"), 2u);
    // The right effect keeps the default limit.
    for (int i = 0; i < 3; ++i) UIEffectManager::ShowEffect(RightPath);
    EXPECT_EQ(copiesNamed("RightEffect"), 3u);
}

TEST_F(EffectTest, EffectClosesAtTheEndOfItsLifetimeAndIsReused) {
    auto first = UIEffectManager::ShowEffect(RightPath);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->effectItem);
    EXPECT_FLOAT_EQ(first->effectItem->lifeTime, 1.0f);
    // The two waits lie on either side of the 1 s lifetime: at 0.9 s the copy is still shown and
    // at 1.1 s it is closed.
    run(0.9);
    EXPECT_TRUE(first->gameObject->activeSelf());
    run(0.2);
    EXPECT_FALSE(first->gameObject->activeSelf());
    EXPECT_TRUE(manager_->usingEffectDic.at(RightPath).empty());
    ASSERT_EQ(manager_->unusedEffectDic.at(RightPath).size(), 1u);
    auto again = UIEffectManager::ShowEffect(RightPath);
    EXPECT_EQ(again->gameObject.get(), first->gameObject.get());
    // Reuse takes the record out of the waiting list, so the same copy can't be handed out twice.
    EXPECT_TRUE(manager_->unusedEffectDic.at(RightPath).empty());
}

TEST_F(EffectTest, CloseTimeMovedIntoThePastClosesOnTheNextFrameAndIsReused) {
    auto record = UIEffectManager::ShowEffect(WrongPath);
    auto other = UIEffectManager::ShowEffect(WrongPath);
    // Changing the time closes nothing by itself. The manager compares it with the clock during a
    // frame, so one frame must follow.
    record->SetCloseTime(now() - 1);
    frame();
    EXPECT_FALSE(record->gameObject->activeSelf());
    EXPECT_TRUE(other->gameObject->activeSelf());
    // Only the expired record leaves the list, and the other copy of the same template stays
    // shown.
    ASSERT_EQ(manager_->usingEffectDic.at(WrongPath).size(), 1u);
    auto reused = UIEffectManager::ShowEffect(WrongPath);
    EXPECT_EQ(reused->gameObject.get(), record->gameObject.get());
    EXPECT_TRUE(reused->gameObject->activeSelf());
    EXPECT_EQ(copiesNamed("WrongEffect"), 2u);
}

TEST_F(EffectTest, ClickMaskShownTwiceHiddenOnceIsGoneOnTheNextFrame) {
    ClickMaskEffect::Show();
    // A second owner of the record. Hide clears the static pointer, and this one lets the test
    // watch the copy afterwards.
    auto held = ClickMaskEffect::clickMaskEffectData;
    ASSERT_TRUE(held);
    EXPECT_FLOAT_EQ(held->closeTime, std::numeric_limits<float>::max());
    ClickMaskEffect::Show();
    // Showings aren't counted: the second one keeps the same record, so a single Hide is enough.
    EXPECT_EQ(ClickMaskEffect::clickMaskEffectData.get(), held.get());
    EXPECT_EQ(manager_->usingEffectDic.at(MaskPath).size(), 1u);
    run(2);  // never closes by time
    EXPECT_TRUE(held->gameObject->activeSelf());
    // The full-screen mask takes every tap.
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // The middle of the 1080 × 1920 reference area. The first hit is the topmost object, so the
    // mask must come before anything else.
    auto hits = events->raycastAll({540, 960});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), held->gameObject.get());

    ClickMaskEffect::Hide();
    EXPECT_FALSE(ClickMaskEffect::clickMaskEffectData);
    // Hide gives up the record at once, but the copy stays active until the manager's next frame
    // closes it.
    frame();
    EXPECT_FALSE(held->gameObject->activeSelf());
    EXPECT_TRUE(manager_->usingEffectDic.at(MaskPath).empty());
    EXPECT_TRUE(events->raycastAll({540, 960}).empty());
    // A second Hide has nothing to release.
    ClickMaskEffect::Hide();
    // An extra mask closes after the template's own lifetime.
    auto extra = ClickMaskEffect::GetOne();
    // GetOne draws from the same pool, so it gets the copy that was just closed, this time with an
    // ordinary close time in place of the endless one.
    EXPECT_EQ(extra->gameObject.get(), held->gameObject.get());
    EXPECT_FLOAT_EQ(extra->closeTime, now() + extra->effectItem->lifeTime);
}

TEST_F(EffectTest, DestroyOnFinishTemplateIsCreatedAnewForEveryShowing) {
    auto first = UIEffectManager::ShowEffect(FlashPath);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->effectItem->isDestroyOnFinish);
    // This reference turns false when the object is destroyed, so it can still be tested after the
    // copy is gone.
    engine::Ref<engine::GameObject> firstCopy = first->gameObject;
    run(first->effectItem->lifeTime + 0.1);
    EXPECT_FALSE(firstCopy);
    EXPECT_EQ(copiesNamed("ScreenShotEffect"), 0u);
    // Indexing is used because the path may have no entry here, and at() would throw in that case.
    EXPECT_EQ(manager_->unusedEffectDic[FlashPath].size(), 0u);
    auto second = UIEffectManager::ShowEffect(FlashPath);
    ASSERT_TRUE(second && second->gameObject);
    EXPECT_EQ(copiesNamed("ScreenShotEffect"), 1u);
    // The test still holds the first record, so its address can't have been given to the second
    // one and the comparison is reliable.
    EXPECT_NE(second.get(), first.get());
}

// The fills run one after the other. After 0.1 s the background is under way and the icon still
// empty, after 0.2 s the icon has begun, and after 0.4 s both are full.
TEST_F(EffectTest, RightEffectFillsBackgroundThenIconAndTwinklesItsStars) {
    auto record = UIEffectManager::ShowEffect(RightPath);
    engine::GameObject* copy = record->gameObject.get();
    auto* bg = copy->findByPath("Bg")->getComponent<engine::Image>();
    auto* icon = copy->findByPath("Bg/Icon")->getComponent<engine::Image>();
    auto* effect = copy->getComponent<RightUIEffect>();
    ASSERT_TRUE(bg && icon && effect);
    EXPECT_FALSE(copy->getComponent<UIElementBuilder>());  // read and removed
    EXPECT_EQ(effect->starImages.size(), 5u);
    ASSERT_EQ(record->effectItem->uiEffectArray.size(), 1u);
    EXPECT_FLOAT_EQ(bg->fillAmount(), 0);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0);
    run(0.1);
    EXPECT_GT(bg->fillAmount(), 0.1f);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0);
    run(0.1);
    EXPECT_GT(icon->fillAmount(), 0.0f);
    run(0.2);
    EXPECT_FLOAT_EQ(bg->fillAmount(), 1);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 1);
    // Every star twinkles while shown (delay <= 0.5 s, duration >= 0.1 s); closing stops them.
    std::vector<float> brightest(effect->starImages.size(), 0.0f);
    // Thirty frames are 0.5 s and end at about 0.9 s, before the effect closes. The peak is kept
    // for each star because a twinkling star may be dark in any single frame.
    for (int f = 0; f < 30; ++f) {
        frame();
        for (size_t i = 0; i < brightest.size(); ++i)
            brightest[i] = std::max(brightest[i], effect->starImages[i]->color().a);
    }
    for (float alpha : brightest) EXPECT_GT(alpha, 0.0f);
    run(0.5);
    EXPECT_FALSE(copy->activeSelf());
    // The kill call returns how many tweens it ended, so 0 means that closing had already stopped
    // the star's animation.
    for (const auto& star : effect->starImages) EXPECT_EQ(engine::Tweens::kill(star.get(), false), 0);
}

TEST_F(EffectTest, ParticlesStartJustAfterEachShowing) {
    auto record = UIEffectManager::ShowEffect(ExplodePath);
    auto* particles = record->gameObject->getComponent<ParticleUIEffect>();
    ASSERT_NE(particles, nullptr);
    ASSERT_EQ(particles->particleObjArray.size(), 8u);
    engine::GameObject* first = particles->particleObjArray.front().get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isChildOf(record->gameObject.get()));  // the copy's own, not the template's
    // The showing itself leaves the particles off, and they come on within the next two frames.
    EXPECT_FALSE(first->activeSelf());
    frame();
    frame();
    EXPECT_TRUE(first->activeSelf());
    run(1);
    EXPECT_FALSE(record->gameObject->activeSelf());
    // The particle's own flag is checked, not the state inherited from its parent. It must be off,
    // otherwise the particles would already be on when the copy is reused.
    EXPECT_FALSE(first->activeSelf());
    auto again = UIEffectManager::ShowEffect(ExplodePath);
    EXPECT_EQ(again->gameObject.get(), record->gameObject.get());
    // A reused copy goes through the same sequence as a new one: off at first, then on within two
    // frames.
    EXPECT_FALSE(first->activeSelf());
    frame();
    frame();
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(EffectTest, EveryParticleOfTheRevealBurstsIsItsOwnObjectAndStarts) {
    for (const std::string& path : {DressPath, PuzzlePath, ExplodePath}) {
        SCOPED_TRACE(path);
        auto record = UIEffectManager::ShowEffect(path);
        auto* particles = record->gameObject->getComponent<ParticleUIEffect>();
        ASSERT_NE(particles, nullptr);
        std::set<engine::GameObject*> distinct;
        for (const auto& particle : particles->particleObjArray) distinct.insert(particle.get());
        // A set drops duplicates, so equal sizes mean that no object is listed twice. A missing
        // object would appear as null, which the next check rules out.
        EXPECT_EQ(distinct.size(), particles->particleObjArray.size());
        EXPECT_EQ(distinct.count(nullptr), 0u);
        frame();
        frame();
        for (engine::GameObject* particle : distinct) EXPECT_TRUE(particle && particle->activeSelf());
    }
}

TEST_F(EffectTest, ClosingATweenEffectJumpsItsSequenceToTheEnd) {
    auto record = UIEffectManager::ShowEffect(ExplodePath);
    auto* ring = record->gameObject->findByPath("Ring")->getComponent<engine::Image>();
    auto* sequence = record->gameObject->getComponent<TweenSequenceComponent>();
    ASSERT_TRUE(ring && sequence);
    EXPECT_FLOAT_EQ(ring->color().a, 1.0f);
    frame();
    EXPECT_TRUE(sequence->IsPlaying());
    // Hides the effect directly in the middle of its animation, without waiting for the close
    // time.
    record->effectItem->Hide();
    EXPECT_FALSE(sequence->IsPlaying());
    // The ring began at alpha 1, and 0 is the end value of its fade. The sequence was therefore
    // completed and not frozen where it stood.
    EXPECT_FLOAT_EQ(ring->color().a, 0.0f);
}

TEST_F(EffectTest, PositionsAnchoredAndAtThePointer) {
    auto anchored = UIEffectManager::ShowEffectWithAnchoredPosition(WrongPath, {-120, 250});
    EXPECT_FLOAT_EQ(anchored->rectTransform->anchoredPosition().x, -120);
    EXPECT_FLOAT_EQ(anchored->rectTransform->anchoredPosition().y, 250);
    EXPECT_EQ(UIEffectManager::GetEffectCanvas(), canvas_->getComponent<engine::Canvas>());
    // The manager goes with its host object while the canvas lives on. The static functions must
    // then return nothing and not use the destroyed manager.
    engine::destroyImmediate(host_);
    EXPECT_EQ(UIEffectManager::GetEffectCanvas(), nullptr);
    EXPECT_FALSE(UIEffectManager::ShowEffect(WrongPath));
}

TEST_F(EffectTest, UnknownTemplateGivesNoRecord) {
    EXPECT_FALSE(UIEffectManager::ShowEffect("Assets/AutoBundles/Prefab/Effect/Missing.prefab"));
    // The failed request leaves the manager usable for the next template.
    EXPECT_TRUE(UIEffectManager::ShowEffect(RightPath));
}

}  // namespace effecttest
