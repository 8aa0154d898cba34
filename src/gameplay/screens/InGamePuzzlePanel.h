#pragma once
// The level screen's sliding puzzle: a 3 x 3 board cut from the chapter
// picture's sub-pictures "_1" to "_9", tile 0 the (transparent) hole. The
// puzzle starts shuffled; the player drags a tile next to the hole into it.
// Solved (by hand or by the paid solve hint, which replays the recorded moves
// backwards) the hole's tile fades in, the board gives way to the whole
// chapter picture with a shine sweep, and the end button goes on to the next
// record.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/AssetLoadItem.h"
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/PuzzleGrid.h"
#include "gameplay/screens/IUIPanel.h"
#include "gameplay/screens/InGameCanvas.h"
#include "gameplay/screens/PositionHelp.h"
#include "gameplay/screens/PuzzleTraceHelp.h"
#include "gameplay/screens/UIDragItem.h"
#include "ui/EffectData.h"



// The movement rule of a tile while it may move.
struct DragPositionHelp {
    // The tile's home coordinate on its axis of travel (world space).
    float defaultValue = 0;
    // The direction in which the tile may move (towards the hole).
    uint8_t towards = PuzzleGrid::Up;
    // The tile's local position when it became movable.
    engine::Vector3 defaultLocal;
};

class InGamePuzzlePanel : public engine::Component, public IUIPanel {
public:
    static constexpr int TileCount = PuzzleGrid::CellCount;
    static constexpr const char* ClickMaskEffectPath = "Assets/AutoBundles/Prefab/Effect/ClickMaskEffect.prefab";
    static constexpr const char* PuzzleShowEffectPath = "Assets/AutoBundles/Prefab/Effect/PuzzleShowEffect.prefab";
    static constexpr const char* MissingSpriteLog = "InGamePuzzlePanel missing puzzle Sprite index=";
    static constexpr float HoleFadeDuration = 0.3f;
    static constexpr float EndViewWait = 0.35f;
    static constexpr float ShineDuration = 1.0f;

    engine::Ref<engine::GameObject> puzzleObj;
    engine::Ref<engine::GameObject> chapterRawImageObj;
    engine::Ref<engine::GameObject> puzzle2Obj;
    engine::Ref<engine::Button> endBtn;
    engine::Ref<engine::Button> tipsBtn;
    std::array<engine::Ref<engine::Image>, TileCount> imageArray;
    std::array<engine::Ref<engine::GameObject>, TileCount> selectObjArray;
    std::array<engine::Ref<UIDragItem>, TileCount> uiDragItemArray;
    std::array<DragPositionHelp, TileCount> dragPositionHelpArray;
    std::array<engine::Vector3, TileCount> solvedLocalPositions{};
    std::optional<PositionHelp> positionHelp;
    // (Half tile 0's width)², in the tiles' parent's units.
    float isDoneDistanceSqr = 0;
    std::shared_ptr<PuzzleGamePlayData> puzzleGamePlayData;
    engine::Ref<InGameCanvas> inGameCanvas;
    AssetLoadItem assetLoadItem;
    PuzzleTraceHelp puzzzleTraceHelp{this};
    const int emptyIndex = 0;
    engine::Vector3 emptyLocalPos;
    // The input mask held while the end view or a hint runs.
    std::shared_ptr<EffectData> clickMaskEffectData;

    InGamePuzzlePanel() = default;
    // A copy reads its own element list when it wakes.
    InGamePuzzlePanel(const InGamePuzzlePanel& other) : engine::Component(other), IUIPanel(other) {}

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void SetParent(engine::Component* parent) override;
    void SetData(std::shared_ptr<BaseGamePlayData> data) override;

    // Every tile back home, highlights off; the grid re-read.
    void SnapToSolved();
    // Stops drags, then either starts the end view (solved) or lets the
    // hole's neighbours move towards it.
    void RefreshDragItem();
    // Frame routine: mask, hole tile fades in, board gives way to the picture.
    engine::Routine UpdateEndView();

    // The hint button: pays (IQ or a rewarded advert) for RevealPuzzleHintByPolicy.
    void OnTipsBtnClick();
    // Solves the board by replaying the record backwards, then the end view.
    void RevealPuzzleHintByPolicy();
    void OnEndBtnClick();

    // The hint button group (the hint button's parent's parent).
    engine::GameObject* TipsGroup() const;
    bool IsHintRunning() const { return hintRoutine_.isRunning(); }
    bool IsEndViewRunning() const { return endViewRoutine_.isRunning(); }

    static void describeFields(engine::RecordType<InGamePuzzlePanel>& t) { t.setName("InGamePuzzlePanel"); }

private:
    void ReadElements();
    void StartPuzzle();
    void AlignBoardWithPicture();
    void LoadTileSprites();
    void Shuffle();
    void StopAllDrags();
    void HoldClickMask();
    void ReleaseClickMask();
    engine::Routine HintRoutine();

    void OnTileBeginDrag(int index);
    void OnTileDrag(int index, engine::RectTransform& rect, engine::Vector2 q);
    void OnTileEndDrag(int index, engine::Vector2 q);
    // The hole's position in world space and a local position of the tiles' parent in world space.
    engine::Vector3 TileParentToWorld(int index, engine::Vector3 local) const;

    bool elementsRead_ = false;
    engine::RoutineHandle endViewRoutine_;
    engine::RoutineHandle hintRoutine_;
};
