/*
 * Runs a sliding puzzle of nine tiles, one of which, emptyIndex, is faded out to serve as the
 * hole. SetData with a puzzle record loads the tile pictures, puts the tiles in solved order,
 * shuffles them and calls RefreshDragItem, which lets only the hole's neighbours be dragged. A
 * drop near enough to the hole swaps the two and calls RefreshDragItem again, until the board is
 * solved and the end view starts. A paid hint instead lets puzzzleTraceHelp restore the board from
 * its recorded steps and then runs the same end view. The tiles' local positions are the real
 * board state, so positionHelp has to be refreshed after tiles move and before cells are looked
 * up.
 */
#include "gameplay/screens/InGamePuzzlePanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/ResourceEconomyPolicy.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/UIEffectManager.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

namespace {

// Long enough that the click mask stays up until ReleaseClickMask sets its close time to 0.
constexpr float HoldCloseTime = std::numeric_limits<float>::max();

void setActive(engine::GameObject* object, bool value) {
    if (object) object->setActive(value);
}

// Clamps between two bounds given in either order.
float clampBetween(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

void killTweens(engine::Component* component) {
    if (component) engine::Tweens::kill(component);
}

// Both the button's label and the charge take their price from here, so they agree. Without a
// scene manager, a global setting or a configured cost, the policy's IQ price applies.
CostData PuzzleHintCost() {
    SceneManager* scenes = SceneManager::Instance.get();
    if (scenes && scenes->globalSetting && scenes->globalSetting->puzzleCoseData)
        return *scenes->globalSetting->puzzleCoseData;
    return CostData{ItemType::IQ, ResourceEconomyPolicy::PuzzleTipCost};
}

}  // namespace

void InGamePuzzlePanel::awake() { ReadElements(); }

// Called from awake and again from SetData, whichever comes first. The flag makes later calls do
// nothing, since a second pass would add every drag listener twice and find the element list
// already destroyed.
void InGamePuzzlePanel::ReadElements() {
    if (elementsRead_) return;
    elementsRead_ = true;
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        puzzleObj = elements->Get(0);
        // Assigned only when the list has an entry, so that SetParent can supply the canvas's
        // picture otherwise.
        if (engine::GameObject* chapter = elements->Get(1)) chapterRawImageObj = chapter;
        puzzle2Obj = elements->Get(2);
        endBtn = elements->GetComponentAt<engine::Button>(3);
        tipsBtn = elements->GetComponentAt<engine::Button>(4);
        engine::destroyImmediate(elements);
    }
    engine::GameObject* board = puzzleObj.get();
    // Returning here leaves positionHelp empty, which StartPuzzle, RefreshDragItem and the hint
    // methods test before they touch a tile.
    if (!board || board->childCount() < static_cast<size_t>(TileCount)) {
        engine::Log::error("InGamePuzzlePanel needs nine tiles under its puzzle object");
        return;
    }
    PositionHelp::Images images;
    for (int i = 0; i < TileCount; ++i) {
        engine::GameObject* tile = board->child(static_cast<size_t>(i));
        imageArray[i] = tile->getComponent<engine::Image>();
        images[i] = imageArray[i];
        selectObjArray[i] = tile->child(1);
        uiDragItemArray[i] = tile->getComponent<UIDragItem>();
        // The layout's own arrangement is the solution, so it has to be read before any shuffle
        // moves a tile.
        solvedLocalPositions[i] = tile->transform()->localPosition();
        if (UIDragItem* drag = uiDragItemArray[i].get()) {
            // The captured i names the tile, not the cell it lies in, and stays valid however the
            // tiles move.
            drag->onDrag.addListener([this, i](engine::RectTransform& rect, engine::Vector2 q) { OnTileDrag(i, rect, q); });
            drag->onBeginDrag.addListener([this, i](engine::RectTransform&, engine::Vector2) { OnTileBeginDrag(i); });
            drag->onEndDrag.addListener([this, i](engine::RectTransform&, engine::Vector2 q) { OnTileEndDrag(i, q); });
            drag->setEnabled(false);
        }
    }
    positionHelp.emplace(images, this);
    // A drop counts within half a tile's width of the hole, compared as squares to avoid a root. A
    // tile 200 wide gives 100 * 100 = 10000: a release 60 across and 70 down is 8500 and counts,
    // while 80 and 70 is 11300 and does not.
    const float halfWidth = board->child(0)->rectTransform()->rect().width * 0.5f;
    isDoneDistanceSqr = halfWidth * halfWidth;
    if (endBtn) endBtn->onClick().addListener([this] { OnEndBtnClick(); });
}

void InGamePuzzlePanel::onEnable() {
    engine::Button* button = tipsBtn.get();
    if (!button) return;
    // Clearing first keeps repeated enabling from stacking listeners, which would handle one tap
    // several times.
    button->onClick().removeAllListeners();
    button->onClick().addListener([this] { OnTipsBtnClick(); });
    if (engine::GameObject* num = button->gameObject()->findChild("NumText"))
        if (auto* text = num->getComponent<engine::Text>()) text->setText("-" + std::to_string(PuzzleHintCost().costNum));
}

void InGamePuzzlePanel::onDisable() {
    // Routines end with the object's deactivation; the mask they held must not
    // go on blocking the screen.
    ReleaseClickMask();
}

void InGamePuzzlePanel::SetParent(engine::Component* parent) {
    inGameCanvas = dynamic_cast<InGameCanvas*>(parent);
    if (!chapterRawImageObj)
        if (InGameCanvas* canvas = inGameCanvas.get())
            if (engine::RawImage* chapter = canvas->chapterRawImage.get()) chapterRawImageObj = chapter->gameObject();
}

// Null or a record of another type fails the cast and closes the panel: routines stop, the mask
// goes, the chapter picture returns and the loaded sprites are released.
void InGamePuzzlePanel::SetData(std::shared_ptr<BaseGamePlayData> data) {
    auto puzzle = std::dynamic_pointer_cast<PuzzleGamePlayData>(data);
    if (puzzle) {
        puzzleGamePlayData = puzzle;
        gameObject()->setActive(true);
        ReadElements();
        setActive(puzzleObj.get(), true);
        setActive(puzzle2Obj.get(), true);
        if (endBtn) endBtn->gameObject()->setActive(false);
        setActive(TipsGroup(), true);
        setActive(chapterRawImageObj.get(), false);
        StartPuzzle();
        return;
    }
    puzzleGamePlayData.reset();
    stopAllRoutines();
    ReleaseClickMask();
    gameObject()->setActive(false);
    setActive(puzzleObj.get(), false);
    setActive(puzzle2Obj.get(), false);
    setActive(chapterRawImageObj.get(), true);
    if (InGameCanvas* canvas = inGameCanvas.get())
        if (engine::UIShineEffect* shine = canvas->chapterRawImageShiny.get()) shine->setEnabled(false);
    assetLoadItem.CleanAll();
}

engine::GameObject* InGamePuzzlePanel::TipsGroup() const {
    engine::Button* button = tipsBtn.get();
    if (!button) return nullptr;
    engine::GameObject* parent = button->gameObject()->parent();
    return parent ? parent->parent() : nullptr;
}

// Order matters here. A stopped end view never reaches its own mask release, so that is done by
// hand, and the tiles must stand solved before the shuffle starts moving them.
void InGamePuzzlePanel::StartPuzzle() {
    stopAllRoutines();
    ReleaseClickMask();
    if (!positionHelp) return;
    AlignBoardWithPicture();
    LoadTileSprites();
    SnapToSolved();
    // Steps left from the previous puzzle would make a hint replay moves that do not fit this
    // board.
    puzzzleTraceHelp.Clear();
    if (engine::Image* hole = imageArray[emptyIndex].get()) {
        // A fade still running from an earlier end view would raise the hole's alpha again after
        // it is set to 0.
        killTweens(hole);
        engine::Color c = hole->color();
        c.a = 0;
        hole->setColor(c);
    }
    Shuffle();
    RefreshDragItem();
}

void InGamePuzzlePanel::AlignBoardWithPicture() {
    // The panel lives in the safe area, the picture on the whole canvas: a
    // notch would otherwise shift the board off the picture it ends on.
    engine::GameObject* board = puzzleObj.get();
    engine::GameObject* picture = chapterRawImageObj.get();
    if (!picture) return;
    for (engine::GameObject* o : {board, puzzle2Obj.get()})
        if (o) o->transform()->setPosition(picture->transform()->position());
}

void InGamePuzzlePanel::LoadTileSprites() {
    // A new picture replaces what the previous puzzle loaded.
    assetLoadItem.CleanAll();
    auto sprites = assetLoadItem.LoadAssets<engine::Sprite>(puzzleGamePlayData->chapterImage);
    const size_t loaded = sprites ? sprites->size() : 0;
    for (int i = 0; i < TileCount; ++i) {
        // Sprites are matched by name ending, not by load order: tile 0 takes "_1" and tile 8
        // takes "_9". The underscore keeps a name ending in "_11" from matching "_1".
        const std::string suffix = "_" + std::to_string(i + 1);
        std::shared_ptr<engine::Sprite> found;
        if (sprites)
            for (const auto& sprite : *sprites)
                if (sprite && sprite->name().ends_with(suffix)) {
                    found = sprite;
                    break;
                }
        if (!found) {
            engine::Log::error(std::string(MissingSpriteLog) + std::to_string(i + 1) +
                               " loadedSprites=" + std::to_string(loaded));
            // One missing sprite leaves that tile's image as it was, and the other tiles still
            // load.
            continue;
        }
        if (engine::Image* image = imageArray[i].get()) image->setSprite(found);
    }
}

void InGamePuzzlePanel::SnapToSolved() {
    for (int i = 0; i < TileCount; ++i) {
        engine::Image* image = imageArray[i].get();
        if (!image) continue;
        // A move tween still running would pull the tile away from the position set next.
        killTweens(image->transform());
        image->transform()->setLocalPosition(solvedLocalPositions[i]);
        setActive(selectObjArray[i].get(), false);
    }
    if (positionHelp) positionHelp->RefreshAllImagePosition();
}

void InGamePuzzlePanel::Shuffle() {
    // The shuffle gets its own copy of the cells, because the callback refreshes positionHelp
    // while the shuffle is under way.
    PuzzleCells cells = positionHelp->positionImageIndexArray;
    puzzzleTraceHelp.Shuffle(cells, [this](const Step& step) {
        // Each step swaps the tile with the hole at once, without a tween, and refreshes the cells
        // so the next step starts from the true layout.
        engine::Transform* hole = imageArray[emptyIndex]->transform();
        engine::Transform* tile = imageArray[step.imageIndex]->transform();
        const engine::Vector3 holePos = hole->localPosition();
        hole->setLocalPosition(tile->localPosition());
        tile->setLocalPosition(holePos);
        positionHelp->RefreshAllImagePosition();
    });
}

// Called after the shuffle and after each accepted move. All drags are switched off first, because
// the tiles that bordered the old hole may not border the new one.
void InGamePuzzlePanel::RefreshDragItem() {
    StopAllDrags();
    if (!positionHelp) return;
    if (positionHelp->IsOK()) {
        endViewRoutine_ = startRoutine(UpdateEndView());
        return;
    }
    positionHelp->RefreshAllImagePosition();
    emptyLocalPos = imageArray[emptyIndex]->transform()->localPosition();
    const int hole = positionHelp->GetPositionIndex(emptyIndex);
    for (uint8_t side : {PuzzleGrid::Up, PuzzleGrid::Down, PuzzleGrid::Left, PuzzleGrid::Right}) {
        const int tile = positionHelp->GetNeighborImageIndex(hole, side);
        // A negative index means the hole lies at the board's edge on that side; a corner hole has
        // only two neighbours to enable.
        if (tile < 0) continue;
        UIDragItem* drag = uiDragItemArray[tile].get();
        if (!drag) continue;
        DragPositionHelp& rule = dragPositionHelpArray[tile];
        // The side is seen from the hole and the drag from the tile, hence the opposite: a tile
        // below the hole moves up.
        rule.towards = PuzzleGrid::OppositeDirector(side);
        rule.defaultValue = 0;
        // Home is kept in local space and turned into world space on every drag event, so it stays
        // right if the board is moved or scaled.
        rule.defaultLocal = imageArray[tile]->transform()->localPosition();
        drag->setEnabled(true);
    }
}

void InGamePuzzlePanel::StopAllDrags() {
    for (int i = 0; i < TileCount; ++i) {
        UIDragItem* drag = uiDragItemArray[i].get();
        if (!drag) continue;
        // When CancelDrag reports true, the highlight is cleared here instead of in OnTileEndDrag.
        if (drag->CancelDrag()) setActive(selectObjArray[i].get(), false);
        drag->setEnabled(false);
    }
}

engine::Vector3 InGamePuzzlePanel::TileParentToWorld(int index, engine::Vector3 local) const {
    engine::Transform* parent = imageArray[index]->transform()->parent();
    return parent ? parent->transformPoint(local) : local;
}

void InGamePuzzlePanel::OnTileBeginDrag(int index) {
    // Draws the held tile over its neighbours. This changes the child order, so tiles must be
    // found through imageArray and not by child index once play has begun.
    imageArray[index]->gameObject()->setAsLastSibling();
    setActive(selectObjArray[index].get(), true);
}

void InGamePuzzlePanel::OnTileDrag(int index, engine::RectTransform& rect, engine::Vector2 q) {
    const engine::Vector3 t = TileParentToWorld(index, emptyLocalPos);
    DragPositionHelp& rule = dragPositionHelpArray[index];
    const engine::Vector3 h = TileParentToWorld(index, rule.defaultLocal);
    const bool vertical = rule.towards == PuzzleGrid::Up || rule.towards == PuzzleGrid::Down;
    rule.defaultValue = vertical ? h.y : h.x;
    // The tile slides only along the line between its home cell and the hole.
    if (vertical) {
        q.x = t.x;
        // With home at y 100 and the hole at y 300, a pointer at 350 gives 300 and one at 50 gives
        // 100. The hole may also lie below home, so the bounds come in either order.
        q.y = clampBetween(q.y, rule.defaultValue, t.y);
    } else {
        q.y = t.y;
        q.x = clampBetween(q.x, rule.defaultValue, t.x);
    }
    rect.setPosition({q.x, q.y, 0});
}

void InGamePuzzlePanel::OnTileEndDrag(int index, engine::Vector2 q) {
    setActive(selectObjArray[index].get(), false);
    // Measured in the tiles' parent's space, where a tile is its own width wide
    // whatever the screen's scale.
    engine::Transform* tile = imageArray[index]->transform();
    engine::Transform* parent = tile->parent();
    const engine::Vector3 released = parent ? parent->inverseTransformPoint({q.x, q.y, 0}) : engine::Vector3{q.x, q.y, 0};
    const float dx = emptyLocalPos.x - released.x, dy = emptyLocalPos.y - released.y;
    // Too far from the hole: no step is recorded and the cells stay as they are.
    if (dx * dx + dy * dy > isDoneDistanceSqr) return;
    // Both cells are looked up before the swap, so the recorded step holds the direction the tile
    // moved in.
    const int from = positionHelp->GetPositionIndex(index);
    const int to = positionHelp->GetPositionIndex(emptyIndex);
    puzzzleTraceHelp.StepRecord(Step{static_cast<uint8_t>(index), PositionHelp::GetDirector(from, to)});
    engine::Transform* hole = imageArray[emptyIndex]->transform();
    hole->setLocalPosition(tile->localPosition());
    tile->setLocalPosition(emptyLocalPos);
    RefreshDragItem();
}

void InGamePuzzlePanel::HoldClickMask() {
    // A mask already held is kept. A hint holds it first and UpdateEndView asks again, and a
    // second effect would lose the reference to the first.
    if (clickMaskEffectData) return;
    clickMaskEffectData = UIEffectManager::ShowEffect(ClickMaskEffectPath);
    if (clickMaskEffectData) clickMaskEffectData->SetCloseTime(HoldCloseTime);
}

void InGamePuzzlePanel::ReleaseClickMask() {
    if (!clickMaskEffectData) return;
    clickMaskEffectData->SetCloseTime(0);
    clickMaskEffectData.reset();
}

// Fades the missing piece in, waits, hides the tiles, plays the shine and offers the end button.
// The mask blocks input throughout; if the routine is cut short, StartPuzzle, SetData or onDisable
// releases it.
engine::Routine InGamePuzzlePanel::UpdateEndView() {
    HoldClickMask();
    setActive(TipsGroup(), false);
    co_await engine::nextFrame();
    if (engine::Image* hole = imageArray[emptyIndex].get()) {
        engine::UITweens::fade(*hole, 1, HoleFadeDuration);
        UIEffectManager::ShowEffect(PuzzleShowEffectPath, hole->transform()->position());
    }
    co_await engine::waitSeconds(EndViewWait);
    setActive(puzzleObj.get(), false);
    if (InGameCanvas* canvas = inGameCanvas.get())
        if (engine::UIShineEffect* shine = canvas->chapterRawImageShiny.get()) {
            shine->gameObject()->setActive(true);
            shine->setEnabled(true);
            shine->play(ShineDuration);
        }
    if (endBtn) endBtn->gameObject()->setActive(true);
    ReleaseClickMask();
}

void InGamePuzzlePanel::OnTipsBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    if (!positionHelp || positionHelp->IsOK() || IsHintRunning() || IsEndViewRunning()) return;
    // The tips callback may run after the panel is gone, so it holds a Ref and checks it instead
    // of capturing this.
    engine::Ref<InGamePuzzlePanel> self(this);
    UIUtils::TryShowTipsOnce(PuzzleHintCost(), [self] {
        if (InGamePuzzlePanel* panel = self.get()) panel->RevealPuzzleHintByPolicy();
    });
}

void InGamePuzzlePanel::RevealPuzzleHintByPolicy() {
    // Checked again because the board may have been solved, closed or given a hint between the tap
    // and this callback.
    if (!positionHelp || positionHelp->IsOK() || IsHintRunning()) return;
    if (!gameObject()->activeInHierarchy() || !puzzleGamePlayData) return;
    HoldClickMask();
    setActive(TipsGroup(), false);
    // A tile still being dragged would fight the restore over its position, so drags are cancelled
    // and every highlight is cleared.
    for (int i = 0; i < TileCount; ++i) {
        if (UIDragItem* drag = uiDragItemArray[i].get()) {
            drag->CancelDrag();
            drag->setEnabled(false);
        }
        setActive(selectObjArray[i].get(), false);
    }
    hintRoutine_ = startRoutine(HintRoutine());
}

engine::Routine InGamePuzzlePanel::HintRoutine() {
    co_await puzzzleTraceHelp.Restore(true);
    // Awaited inside the hint's own routine, so on this path endViewRoutine_ is not set and the
    // hint counts as running until the end view finishes.
    co_await UpdateEndView();
}

void InGamePuzzlePanel::OnEndBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // The button is hidden by SetData and shown again by UpdateEndView, so the canvas moves on
    // only after the picture has been revealed.
    if (InGameCanvas* canvas = inGameCanvas.get()) canvas->SetNextData();
}
