#pragma once
// Typed text: reveals the end text character by character over the duration
// (rich-text tags skipped). Any old text shows after the revealed part until
// the end, where the text is exactly the end text.
#include "engine/tween/LeafTween.h"
#include "engine/tween/TypedText.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class TextTween : public LeafTween {
public:
    TextTween(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText,
              double duration);

protected:
    void captureStart() override;
    void applyProgress(double e) override;

private:
    std::function<std::string()> getter_;
    std::function<void(std::string)> setter_;
    TypedText end_;
    std::optional<TypedText> old_;
    std::optional<std::string> lastShown_;
};

}  // namespace engine
