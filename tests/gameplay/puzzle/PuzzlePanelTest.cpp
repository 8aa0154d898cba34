// The puzzle panel on the real in-game scene: which tiles move, how drags are
// constrained and accepted, the tile pictures, the shuffle, the solve hint
// (paid with IQ or by an advert) and the end view.
#include <gtest/gtest.h>

#include <random>

#include "PuzzlePanelFixture.h"
#include "ads/FakeAdvertisementManager.h"
#include "engine/base/Settings.h"
#include "ui/ConfirmNotification.h"
#include "ui/MessageNotification.h"
#include "prompts/UIUtils.h"

namespace puzzle_test {
namespace {

constexpr uint8_t U = PuzzleGrid::Up, D = PuzzleGrid::Down, L = PuzzleGrid::Left, R = PuzzleGrid::Right;

Step step(int image, uint8_t director) { return Step{static_cast<uint8_t>(image), director}; }

using PuzzlePanelTest = PuzzlePanelFixture;

TEST_F(PuzzlePanelTest, StartsShuffledWithTheChapterPicturesTilesAndTheHoleTransparent) {
    EXPECT_FALSE(panel_->positionHelp->IsOK());
    EXPECT_TRUE(PuzzleBoardRules::IsSolvable(cells()));
    EXPECT_GE(panel_->puzzzleTraceHelp.Count(), 100u);
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(panel_->imageArray[i]->sprite()) << i;
        EXPECT_EQ(panel_->imageArray[i]->sprite()->name(), "blossom_" + std::to_string(i + 1));
    }
    EXPECT_EQ(panel_->imageArray[0]->color().a, 0.0f);
    EXPECT_TRUE(panel_->puzzleObj->activeInHierarchy());
    EXPECT_TRUE(panel_->puzzle2Obj->activeInHierarchy());
    EXPECT_FALSE(panel_->endBtn->gameObject()->activeInHierarchy());
    EXPECT_TRUE(panel_->TipsGroup()->activeInHierarchy());
    EXPECT_FALSE(canvas()->chapterRawImage->gameObject()->activeSelf());
    // The hint button shows its price.
    auto* num = panel_->tipsBtn->gameObject()->findChild("NumText")->getComponent<engine::Text>();
    EXPECT_EQ(num->text(), "-50");
}

TEST_F(PuzzlePanelTest, TheHolesNeighboursAndOnlyTheyMayMoveTowardsIt) {
    // holeAt(c) swaps the hole with tile c, so cell 0 then holds tile c.
    struct Case {
        int hole;
        std::vector<std::pair<int, uint8_t>> movable;  // tile, direction towards the hole
    };
    const Case cases[] = {
        {8, {{5, D}, {7, R}}},                  // corner: two
        {2, {{1, R}, {5, U}}},
        {6, {{3, D}, {7, L}}},
        {7, {{4, D}, {6, R}, {8, L}}},          // edge centre: three
        {1, {{1, R}, {2, L}, {4, U}}},
        {4, {{1, D}, {3, R}, {5, L}, {7, U}}},  // centre: four
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hole in cell " + std::to_string(c.hole));
        holeAt(c.hole);
        std::vector<int> tiles;
        for (auto [t, towards] : c.movable) {
            tiles.push_back(t);
            EXPECT_EQ(panel_->dragPositionHelpArray[t].towards, towards) << "tile " << t;
            EXPECT_EQ(panel_->dragPositionHelpArray[t].defaultLocal, tile(t)->transform()->localPosition());
        }
        std::sort(tiles.begin(), tiles.end());
        EXPECT_EQ(draggable(), tiles);
        EXPECT_EQ(panel_->emptyLocalPos, panel_->solvedLocalPositions[c.hole]);
    }
}

TEST_F(PuzzlePanelTest, AReleaseFartherThanHalfATileFromTheHoleSnapsBackAndRecordsNothing) {
    holeAt(4);  // tile 5 to its right moves left, tile 7 below moves up
    const size_t recorded = panel_->puzzzleTraceHelp.Count();
    const float w = panel_->imageArray[0]->gameObject()->rectTransform()->rect().width;   // 354.7
    const float h = panel_->imageArray[0]->gameObject()->rectTransform()->rect().height;  // 354.7
    // Accepted only within half tile 0's width (177) of the hole, on either axis.
    dragBy(5, {-w * 0.45f, 0});  // 195 short of the hole
    EXPECT_EQ(cells()[5], 5);
    EXPECT_EQ(tile(5)->transform()->localPosition(), panel_->solvedLocalPositions[5]);
    EXPECT_EQ(panel_->puzzzleTraceHelp.Count(), recorded);
    EXPECT_FALSE(panel_->selectObjArray[5]->activeSelf());
    dragBy(7, {0, h * 0.4f});  // 213 short of the hole
    EXPECT_EQ(cells()[7], 7);
    EXPECT_EQ(panel_->puzzzleTraceHelp.Count(), recorded);
    EXPECT_EQ(draggable(), (std::vector<int>{1, 3, 5, 7}));
    // Within half a tile width the tile takes the hole's cell.
    dragBy(7, {0, h - w * 0.5f + 4});
    EXPECT_EQ(cells()[4], 7);
    EXPECT_EQ(cells()[7], 0);
    ASSERT_EQ(panel_->puzzzleTraceHelp.Count(), recorded + 1);
    EXPECT_EQ(panel_->puzzzleTraceHelp.stepLinkledList.back(), step(7, U));
    EXPECT_EQ(draggable(), (std::vector<int>{6, 7, 8}));
}

TEST_F(PuzzlePanelTest, ADraggedTileStaysOnItsLineBetweenItsCellAndTheHole) {
    holeAt(4);
    const engine::Vector2 home = worldOf(5), hole = cellWorld(4);
    press(home);
    moveTo(home + engine::Vector2{-40, 0});
    EXPECT_TRUE(panel_->selectObjArray[5]->activeSelf());
    EXPECT_EQ(tile(5)->siblingIndex(), 8);  // drawn over the others
    struct Case {
        engine::Vector2 pointer, expected;
    };
    const Case cases[] = {
        {home + engine::Vector2{-100, 0}, home + engine::Vector2{-100, 0}},
        {home + engine::Vector2{-100, 250}, home + engine::Vector2{-100, 0}},  // sideways: kept on the row
        {home + engine::Vector2{200, -90}, home},                              // away from the hole: not past its cell
        {hole + engine::Vector2{-300, 0}, hole},                               // past the hole: not past it
    };
    for (const Case& c : cases) {
        moveTo(c.pointer);
        EXPECT_EQ(worldOf(5), c.expected) << "pointer at " << c.pointer.x << ", " << c.pointer.y;
    }
    release(hole + engine::Vector2{-300, 0});
    EXPECT_EQ(cells()[4], 5);
    EXPECT_FALSE(panel_->selectObjArray[5]->activeSelf());
    EXPECT_EQ(panel_->puzzzleTraceHelp.stepLinkledList.back(), step(5, L));
}

TEST_F(PuzzlePanelTest, AHintOneMoveFromSolvedReplaysThatMoveInAnimationTimeThenTheEndView) {
    holeAt(1);
    ASSERT_EQ(panel_->puzzzleTraceHelp.stepLinkledList, (std::list<Step>{step(1, L)}));
    userData().SetItem(ItemType::IQ, 80);
    tapObject(panel_->tipsBtn->gameObject());
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 30);
    EXPECT_TRUE(panel_->IsHintRunning());
    EXPECT_TRUE(panel_->clickMaskEffectData);
    EXPECT_FALSE(panel_->TipsGroup()->activeInHierarchy());
    EXPECT_EQ(draggable(), std::vector<int>{});
    EXPECT_TRUE(panel_->selectObjArray[1]->activeSelf());
    // Half way through the move the tile is between the cells.
    seconds(0.15);
    const float x = worldOf(1).x;
    EXPECT_GT(x, cellWorld(0).x);
    EXPECT_LT(x, cellWorld(1).x);
    EXPECT_FALSE(panel_->positionHelp->IsOK());
    seconds(0.2);
    EXPECT_TRUE(panel_->positionHelp->IsOK());
    EXPECT_EQ(panel_->puzzzleTraceHelp.restoredMoveCount, 1);
    EXPECT_FALSE(panel_->selectObjArray[1]->activeSelf());
    // The end view: one frame, the hole fades in, 0.35 s, then the picture.
    EXPECT_TRUE(panel_->puzzleObj->activeInHierarchy());
    seconds(0.4);
    EXPECT_EQ(endView(), (EndView{false, true, true, true, false, 1.0f, false}));
    EXPECT_FALSE(panel_->IsHintRunning());
}

TEST_F(PuzzlePanelTest, AMoveAndBackIsNotReplayedByTheHint) {
    holeAt(1);
    dragIntoHole(4);  // up into cell 1
    dragIntoHole(4);  // and back down
    EXPECT_EQ(panel_->puzzzleTraceHelp.stepLinkledList, (std::list<Step>{step(1, L), step(4, U), step(4, D)}));
    userData().SetItem(ItemType::IQ, 50);
    tapObject(panel_->tipsBtn->gameObject());
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 0);
    seconds(0.35);
    EXPECT_TRUE(panel_->positionHelp->IsOK());
    EXPECT_EQ(panel_->puzzzleTraceHelp.restoredMoveCount, 1);
    EXPECT_TRUE(panel_->puzzzleTraceHelp.Empty());
}

TEST_F(PuzzlePanelTest, SolvingByHandAndByHintEndAlikeAndTheEndButtonGoesOn) {
    holeAt(3);
    dragIntoHole(3);  // the last move by hand
    EXPECT_TRUE(panel_->positionHelp->IsOK());
    EXPECT_TRUE(panel_->clickMaskEffectData);  // input blocked during the end view
    EXPECT_EQ(draggable(), std::vector<int>{});
    seconds(0.5);
    const EndView byHand = endView();
    EXPECT_EQ(byHand, (EndView{false, true, true, true, false, 1.0f, false}));

    // The same level again, shuffled afresh, then two moves from solved and
    // solved by the hint.
    panel_->SetData(puzzleRecord());
    frames(2);
    EXPECT_TRUE(panel_->puzzleObj->activeInHierarchy());
    EXPECT_FALSE(panel_->endBtn->gameObject()->activeInHierarchy());
    EXPECT_TRUE(panel_->TipsGroup()->activeInHierarchy());
    EXPECT_EQ(panel_->imageArray[0]->color().a, 0.0f);
    EXPECT_GE(panel_->puzzzleTraceHelp.Count(), 100u);
    // Tile 3 up into cell 0, tile 4 left into cell 3.
    setBoard({3, 1, 2, 4, 0, 5, 6, 7, 8}, {step(3, U), step(4, L)});
    userData().SetItem(ItemType::IQ, 100);
    tapObject(panel_->tipsBtn->gameObject());
    seconds(2 * PuzzleTraceHelp::AnimationTime + 0.5);
    EXPECT_EQ(panel_->puzzzleTraceHelp.restoredMoveCount, 2);
    EXPECT_EQ(endView(), byHand);

    tapObject(panel_->endBtn->gameObject());
    EXPECT_TRUE(runUntilScene("EndGame"));
}

TEST_F(PuzzlePanelTest, AHintPaidByARewardedAdvertSolvesLikeOnePaidWithIQ) {
    auto* fake = dynamic_cast<FakeAdvertisementManager*>(AdvertisementUtils::Get());
    ASSERT_NE(fake, nullptr) << "the desktop run uses the fake ad manager";
    holeAt(1);
    userData().SetItem(ItemType::IQ, 20);
    tapObject(panel_->tipsBtn->gameObject());
    // Too little IQ: the offer, the balance untouched.
    ConfirmNotification* offer = nullptr;
    ASSERT_TRUE(runUntil([&] {
        engine::GameObject* o = engine::GameObject::find("ConfirmNotification");
        offer = o ? o->getComponent<ConfirmNotification>() : nullptr;
        return offer != nullptr;
    }, 30));
    EXPECT_EQ(offer->contentText->text(), "当前剩余20，是否观看广告直接获得本次提示");
    EXPECT_FALSE(panel_->IsHintRunning());
    // Pressed directly: the popup layer's order against the level screen is not this panel's.
    offer->OnConfirmBtnClick();
    ASSERT_TRUE(runUntil([&] { return panel_->IsHintRunning(); }, 60));
    seconds(1);
    EXPECT_EQ(endView(), (EndView{false, true, true, true, false, 1.0f, false}));
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 20);
}

TEST_F(PuzzlePanelTest, AFailedAdvertLeavesTheBoardAsItWas) {
    engine::ScopedSetting fail(FakeAdvertisementManager::ResultSetting, "fail");
    holeAt(1);
    userData().SetItem(ItemType::IQ, 0);
    tapObject(panel_->tipsBtn->gameObject());
    engine::GameObject* o = nullptr;
    ASSERT_TRUE(runUntil([&] { return (o = engine::GameObject::find("ConfirmNotification")) != nullptr; }, 30));
    o->getComponent<ConfirmNotification>()->OnConfirmBtnClick();
    seconds(1);
    EXPECT_FALSE(panel_->IsHintRunning());
    EXPECT_EQ(cells()[1], 0);
    EXPECT_EQ(draggable(), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(panel_->TipsGroup()->activeInHierarchy());
    EXPECT_FALSE(panel_->clickMaskEffectData);
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 0);
}

TEST_F(PuzzlePanelTest, ARecordThatDoesNotFitTheBoardIsDroppedAndTheBoardSnappedToSolved) {
    holeAt(4);
    // Tile 5 never moved: its undo does not meet the hole.
    panel_->puzzzleTraceHelp.stepLinkledList = {step(3, R), step(5, U)};
    engine::LogCapture log;
    userData().SetItem(ItemType::IQ, 100);
    tapObject(panel_->tipsBtn->gameObject());
    seconds(1);
    std::vector<std::string> warnings;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{"InGamePuzzlePanel restore trace mismatch image=5 position=5 move=8",
                                                  "InGamePuzzlePanel restore incomplete, snap to solved"}));
    EXPECT_TRUE(panel_->positionHelp->IsOK());
    EXPECT_TRUE(panel_->puzzzleTraceHelp.Empty());
    EXPECT_EQ(endView(), (EndView{false, true, true, true, false, 1.0f, false}));
}

TEST_F(PuzzlePanelTest, AShuffleThatReturnsToSolvedRunsAnotherBlock) {
    std::mt19937 random(3);
    int asked = 0;
    panel_->puzzzleTraceHelp.SetRandomRange([&](int32_t min, int32_t max) {
        if (asked++ < PuzzleMoveRecord::ShuffleBlock) return min;  // tile 3 up and back, 50 times
        return std::uniform_int_distribution<int32_t>(min, max - 1)(random);
    });
    panel_->SetData(puzzleRecord());
    EXPECT_EQ(panel_->puzzzleTraceHelp.Count(), 200u);
    EXPECT_FALSE(panel_->positionHelp->IsOK());
}

// Many seeded shuffles through the panel: each is solvable, and undoing the
// record solves it without replaying more moves than were recorded (with
// player moves on top: the rules' own property test).
TEST_F(PuzzlePanelTest, EverySeededShuffleIsSolvedByTheRestore) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        panel_->puzzzleTraceHelp.SetRandomRange(
            [&](int32_t min, int32_t max) { return std::uniform_int_distribution<int32_t>(min, max - 1)(random); });
        panel_->SetData(puzzleRecord());
        ASSERT_FALSE(panel_->positionHelp->IsOK());
        ASSERT_TRUE(PuzzleBoardRules::IsSolvable(cells()));
        const size_t recorded = panel_->puzzzleTraceHelp.Count();
        engine::LogCapture log;
        panel_->startRoutine(panel_->puzzzleTraceHelp.Restore(false));  // no waits: done inside the call
        ASSERT_TRUE(panel_->positionHelp->IsOK());
        ASSERT_LE(static_cast<size_t>(panel_->puzzzleTraceHelp.restoredMoveCount), recorded);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
}

TEST_F(PuzzlePanelTest, SubPicturesEndingInOneToNineFillTheTilesAndTenIsNotOne) {
    engine::LogCapture log;
    panel_->SetData(puzzleRecord(NamesPicture));
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) names.push_back(panel_->imageArray[i]->sprite()->name());
    // "names_10" comes first in the list but does not end in "_1"; tile 4
    // has no "_5" and keeps the picture it had.
    EXPECT_EQ(names, (std::vector<std::string>{"names_1", "names_2", "names_3", "names_4", "blossom_5", "names_6",
                                               "names_7", "names_8", "names_9"}));
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, std::vector<std::string>{"InGamePuzzlePanel missing puzzle Sprite index=5 loadedSprites=9"});
    // The puzzle still plays.
    EXPECT_FALSE(panel_->positionHelp->IsOK());
    EXPECT_FALSE(draggable().empty());
}

}  // namespace
}  // namespace puzzle_test
