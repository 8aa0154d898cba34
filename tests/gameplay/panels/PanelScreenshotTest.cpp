// Pictures of the two panels at work (docs/question-hint.png,
// docs/story-typing.png), each checked for what it shows.
#include "PanelFixture.h"
#include "engine/render/PixelBuffer.h"
#include "prompts/UIUtils.h"

namespace paneltest {
namespace {

struct Box {
    int x0, y0, x1, y1;  // screen pixels, bottom-left origin, exclusive ends
};

Box boxOf(const engine::GameObject* o, float grow = 0) {
    const engine::Rect r = o->rectTransform()->getWorldRect();
    return {static_cast<int>(r.xMin() - grow), static_cast<int>(r.yMin() - grow), static_cast<int>(r.xMax() + grow),
            static_cast<int>(r.yMax() + grow)};
}
Box around(engine::Vector3 centre, int half) {
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    return {x - half, y - half, x + half, y + half};
}

template <class F>
double share(const engine::PixelBuffer& pixels, Box b, F test) {
    int hit = 0, all = 0;
    for (int y = std::max(0, b.y0); y < std::min(pixels.height, b.y1); ++y)
        for (int x = std::max(0, b.x0); x < std::min(pixels.width, b.x1); ++x, ++all)
            hit += test(pixels.atScreen(x, y), x, y) ? 1 : 0;
    return all ? static_cast<double>(hit) / all : 0.0;
}
// Share of the box whose pixels differ clearly between two pictures.
double changed(const engine::PixelBuffer& a, const engine::PixelBuffer& b, Box box) {
    return share(a, box, [&](engine::Color32 c, int x, int y) {
        const engine::Color32 d = b.atScreen(x, y);
        return std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) > 60;
    });
}
bool dark(engine::Color32 c) { return c.r + c.g + c.b < 3 * 150; }
// Text on the light dialogue box, also while it is still fading in.
bool inked(engine::Color32 c) { return c.r + c.g + c.b < 3 * 225; }
bool white(engine::Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; }

class PanelScreenshots : public PanelTest {
protected:
    engine::PixelBuffer pixels() {
        engine::UIRenderer::of(app_->world()).setDrawEveryFrame(true);
        frame();
        return app_->renderer().readPixels();
    }
};

TEST_F(PanelScreenshots, AQuestionWithOneSpotFoundAndTheHintMarkerInFlight) {
    play({shipped<QuestionGamePlayData>(0, 1)});
    run(3);
    InGameQuestionPanel* panel = questionPanel();
    std::vector<engine::GameObject*> spots = panel->positionObj->children();
    const engine::Vector3 found = spots[0]->transform()->position(), unfound = spots[2]->transform()->position();
    const engine::PixelBuffer bare = pixels();

    tap(spots[0]);
    tap(panel->tipsBtn->gameObject());
    run(0.4);
    auto markers = shownEffects(UIUtils::TipsEffectPath);
    ASSERT_EQ(markers.size(), 1u);
    const engine::Vector3 marker = markers[0]->transform()->position();
    screenshot("question-hint.png");
    const engine::PixelBuffer shot = app_->renderer().readPixels();

    EXPECT_GT(changed(bare, shot, around(found, 50)), 0.2) << "the tick over the found heart";
    EXPECT_GT(changed(bare, shot, around(marker, 30)), 0.2) << "the hint marker";
    EXPECT_LT(changed(bare, shot, around(unfound, 60)), 0.02) << "unfound spots stay invisible";
    // The question is written in the box, the price on the hint button.
    EXPECT_GT(share(shot, boxOf(panel->questionText->gameObject()), [](engine::Color32 c, int, int) { return dark(c); }),
              0.02);
    engine::GameObject* price = panel->tipsBtn->gameObject()->findChild("NumText");
    EXPECT_GT(share(shot, boxOf(price), [](engine::Color32 c, int, int) { return white(c); }), 0.05);
}

TEST_F(PanelScreenshots, AStoryLineMidTypingUnderTheSpeakersName) {
    auto record = shipped<StroyGamePlayData>(0, 0);
    play({record});
    InGameStroyPanel* panel = storyPanel();
    run(0.6);  // the box has faded in
    const std::string line = record->speakDataArray[0].speakTextArray[0];
    // Four characters typed (UTF-8: three bytes each).
    while (panel->messageText->text().size() < 12) frame();
    screenshot("story-typing.png");
    const engine::PixelBuffer shot = app_->renderer().readPixels();

    EXPECT_EQ(panel->nameText->text(), record->speakDataArray[0].nameText);
    // The name: white characters on the rose tag.
    EXPECT_GT(share(shot, boxOf(panel->nameText->gameObject()), [](engine::Color32 c, int, int) { return white(c); }),
              0.03);
    // The first row: the typed characters at its start, nothing yet after
    // them (44-unit characters: four fill about 176 units).
    const Box text = boxOf(panel->messageText->gameObject());
    const int rowTop = text.y1, rowBottom = text.y1 - 70;
    const Box typed{text.x0, rowBottom, text.x0 + 150, rowTop};
    const Box next{text.x0 + 230, rowBottom, text.x0 + 440, rowTop};
    auto inkShare = [&](const engine::PixelBuffer& p, Box b) {
        return share(p, b, [](engine::Color32 c, int, int) { return inked(c); });
    };
    EXPECT_GT(inkShare(shot, typed), 0.03);
    EXPECT_LT(inkShare(shot, next), 0.001);
    // Typed out, the rest of the line is there.
    run(2);
    ASSERT_EQ(panel->messageText->text(), line);
    EXPECT_GT(inkShare(pixels(), next), 0.03);
}

}  // namespace
}  // namespace paneltest
