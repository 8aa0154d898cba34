#pragma once
// Generic drag behaviour of a UI item (puzzle tiles, dress item icons). While
// one pointer drags, the item follows it on its canvas and the listeners hear
// begin, every move and the end; at the end the item goes back to where it
// began, so a listener decides where it really lands. A second pointer is
// ignored while one drags.
#include <cstdint>
#include <limits>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/UIEvent.h"
#include "engine/ui/events/EventHandlers.h"

// The pointer-event side of UIDragItem: the engine's handler methods share
// their names with UIDragItem's listener fields, so they forward from here.
class UIDragItemPointerHandlers : public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
public:
    void onBeginDrag(engine::PointerEventData& e) final { HandleBeginDrag(e); }
    void onDrag(engine::PointerEventData& e) final { HandleDrag(e); }
    void onEndDrag(engine::PointerEventData& e) final { HandleEndDrag(e); }

protected:
    virtual void HandleBeginDrag(engine::PointerEventData& e) = 0;
    virtual void HandleDrag(engine::PointerEventData& e) = 0;
    virtual void HandleEndDrag(engine::PointerEventData& e) = 0;
};

class UIDragItem : public engine::Component, public UIDragItemPointerHandlers {
public:
    static constexpr int32_t NoPointer = std::numeric_limits<int32_t>::min();
    // Listeners get the item's rectangle and a world position (x, y).
    using DragEvent = engine::UIEvent<engine::RectTransform&, engine::Vector2>;

    engine::Ref<engine::RectTransform> rect;
    // The canvas on the object that carries the nearest canvas scaler above.
    engine::Ref<engine::Canvas> parentCanvas;
    engine::Vector2 beginPos;
    DragEvent onBeginDrag;
    DragEvent onDrag;
    DragEvent onEndDrag;
    int32_t pointerId = NoPointer;

    UIDragItem() = default;
    // A copy starts idle, without listeners.
    UIDragItem(const UIDragItem& other) : engine::Component(other) {}

    void awake() override;
    void onDisable() override;

    bool IsDragging() const { return pointerId != NoPointer; }
    // Puts the item back where the drag began and ends it; false when no drag runs.
    bool CancelDrag();

    static void describeFields(engine::RecordType<UIDragItem>& t) { t.setName("UIDragItem"); }

protected:
    void HandleBeginDrag(engine::PointerEventData& e) override;
    void HandleDrag(engine::PointerEventData& e) override;
    void HandleEndDrag(engine::PointerEventData& e) override;

private:
    engine::Vector2 worldPosition() const;
    void EndDrag();
};
