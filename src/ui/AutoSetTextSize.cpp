/*
 * Fits a text box to its text's preferred size and derives the surrounding frames from the result.
 * awake records, for each frame, how much larger it is than the text; AutoSet later refits the box
 * and passes each frame to CalculateRenferenceSize, which adds that difference back. Offsets,
 * modes and minimum sizes are matched to referenceRectArray by index, so reordering that array
 * after awake breaks the pairing.
 */
#include "ui/AutoSetTextSize.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"

namespace {

// `value`, raised to `minimum` unless the minimum is -1 (none).
float atLeast(float value, float minimum) { return (minimum != -1 && minimum > value) ? minimum : value; }

}  // namespace

void AutoSetTextSize::awake() {
    text = gameObject()->getComponent<engine::Text>();
    textRect = gameObject()->rectTransform();
    // Read before the fit below: the single-axis modes use this first size for the side that does
    // not follow the text.
    if (textRect) firstTextSizeDelta = textRect->sizeDelta();
    // Frames must stay out of this call: their offsets are measured only afterwards.
    if (setPreferredSizeAwake) AutoSet(false);
    offsetSizeDeltaArray.clear();
    const engine::Vector2 textSize = textRect ? textRect->sizeDelta() : engine::Vector2{};
    for (const auto& frame : referenceRectArray) {
        // A missing frame still gets an entry, which keeps the indices aligned.
        engine::Vector2 size = frame ? frame->sizeDelta() : engine::Vector2{};
        offsetSizeDeltaArray.push_back({size.x - textSize.x, size.y - textSize.y});
    }
    if (referenceSetModeArray.size() < referenceRectArray.size())
        referenceSetModeArray.resize(referenceRectArray.size(), ReferenceSetMode::WidthHeight);
    if (referenceMinSize.empty()) referenceMinSize.assign(referenceRectArray.size(), engine::Vector2{-1, -1});
}

void AutoSetTextSize::AutoSet(bool isSetReferenceRectTransform) {
    if (!text || !textRect) return;
    float width = 0;
    float height = 0;
    const engine::Vector2 current = textRect->sizeDelta();
    // The first axis is limited and written to the box before the second is measured, because the
    // preferred height of wrapped text depends on the box's width. Only the first axis is limited,
    // and a limit of 0 is a real limit, not "none".
    if (isExtenWidthFirst) {
        width = std::min(maxWidth, text->preferredWidth());
        textRect->setSizeDelta({width, current.y});
        height = text->preferredHeight();
    } else {
        height = std::min(maxHeight, text->preferredHeight());
        textRect->setSizeDelta({current.x, height});
        width = text->preferredWidth();
    }
    textRect->setSizeDelta({width, height});
    if (!isSetReferenceRectTransform) return;
    for (size_t i = 0; i < referenceRectArray.size(); ++i) {
        engine::RectTransform* frame = referenceRectArray[i].get();
        if (!frame) continue;
        const engine::Vector2 minSize = i < referenceMinSize.size() ? referenceMinSize[i] : engine::Vector2{-1, -1};
        const ReferenceSetMode mode =
            i < referenceSetModeArray.size() ? referenceSetModeArray[i] : ReferenceSetMode::WidthHeight;
        frame->setSizeDelta(CalculateRenferenceSize(*frame, minSize, mode));
    }
}

engine::Vector2 AutoSetTextSize::CalculateRenferenceSize(const engine::RectTransform& referenceRect,
                                                         engine::Vector2 minSize, ReferenceSetMode mode) const {
    // Frames are identified by address, not by name or value.
    auto found = std::find_if(referenceRectArray.begin(), referenceRectArray.end(),
                              [&](const auto& r) { return r.get() == &referenceRect; });
    const size_t index = static_cast<size_t>(found - referenceRectArray.begin());
    if (found == referenceRectArray.end() || index >= offsetSizeDeltaArray.size())
        throw std::invalid_argument("不存在referenceRect " + referenceRect.gameObject()->name());
    const engine::Vector2 o = offsetSizeDeltaArray[index];
    const engine::Vector2 t = textRect ? textRect->sizeDelta() : engine::Vector2{};
    // Example: text (100, 30), offset (20, 10) and minimum (150, -1) give (150, 40) for
    // WidthHeight, as 120 is raised to 150 and the height has no minimum. The fixed side of the
    // other two modes ignores its minimum.
    switch (mode) {
        case ReferenceSetMode::WidthHeight:
            return {atLeast(t.x + o.x, minSize.x), atLeast(t.y + o.y, minSize.y)};
        case ReferenceSetMode::OnlyWidth:
            return {atLeast(t.x + o.x, minSize.x), firstTextSizeDelta.y + o.y};
        case ReferenceSetMode::OnlyHeight:
            return {firstTextSizeDelta.x + o.x, atLeast(t.y + o.y, minSize.y)};
    }
    throw std::invalid_argument("不存在ReferenceSetMode： " + std::to_string(static_cast<int>(mode)) + " 的模式的处理");
}
