#include "SpotLayouts.h"

namespace {

// The layout root stretches over the canvas; children are placed from its
// centre in canvas units (picture pixels x kCanvasScale, y up).
engine::Json stretchedRoot(const std::string& name) {
    return {{"name", name},
            {"rectTransform",
             {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 0.5}}, {"sizeDelta", {0, 0}}}},
            {"children", engine::Json::array()}};
}

engine::Json centred(float x, float y, float width, float height, float scaleX, float scaleY) {
    float cx = (x - kChapterWidth / 2.0f) * scaleX;
    float cy = (kChapterHeight / 2.0f - y) * scaleY;
    return {{"anchorMin", {0.5, 0.5}},
            {"anchorMax", {0.5, 0.5}},
            {"pivot", {0.5, 0.5}},
            {"anchoredPosition", {cx, cy}},
            {"sizeDelta", {width * scaleX, height * scaleY}}};
}

}  // namespace

engine::Json spotLayout(const std::string& name, const std::vector<Spot>& spots, bool onSquarePicture) {
    const float scaleX = onSquarePicture ? kShownSide / kChapterWidth : kCanvasScale;
    const float scaleY = onSquarePicture ? kShownSide / kChapterHeight : kCanvasScale;
    engine::Json root = stretchedRoot(name);
    // QuestionItem makes the spots transparent hit areas when the layout is created.
    root["components"] = {{{"type", "QuestionItem"}}};
    for (size_t i = 0; i < spots.size(); ++i) {
        const auto& s = spots[i];
        // A generous square around the painted heart.
        float side = s.size * 2.2f;
        root["children"].push_back(
            {{"name", "Heart_" + std::to_string(i + 1)},
             {"rectTransform", centred(s.x, s.y, side, side, scaleX, scaleY)},
             {"components", {{{"type", "Image"}, {"color", "#F0789066"}}, {{"type", "Button"}, {"transition", "None"}}}}});
    }
    return root;
}
