/*
 * Turns eased progress into a prefix of the end text followed by what is left of the old text, and
 * hands it to the setter when it differs from the last text shown. The old text comes from the
 * getter in captureStart; applyProgress works from that copy.
 */
#include "engine/tween/TextTween.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

TextTween::TextTween(std::function<std::string()> getter, std::function<void(std::string)> setter,
                     std::string endText, double duration)
    : LeafTween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(endText)) {}

void TextTween::captureStart() {
    std::string old = getter_ ? getter_() : std::string();
    if (!old.empty()) old_.emplace(std::move(old));
}

void TextTween::applyProgress(double e) {
    const int total = end_.length();
    // An ease may overshoot, so the count is clamped: 10 units at e = 1.1 round to 11 and become
    // 10.
    const int n = std::clamp(mathf::roundToInt(total * e), 0, total);
    std::string shown = end_.reveal(n);
    if (n < total && old_) shown += old_->tailAfter(n);
    if (lastShown_ && *lastShown_ == shown) return;  // spare the text a rebuild
    lastShown_ = shown;
    if (setter_) setter_(std::move(shown));
}

}  // namespace engine
