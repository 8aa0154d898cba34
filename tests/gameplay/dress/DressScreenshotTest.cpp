// Pictures of the dress panel for docs/: an item in mid-drag, the finished
// outfit and the kept picture itself, each checked by what it shows.
#include <cmath>
#include <cstdlib>

#include "engine/image/PngCodec.h"
#include "engine/render/PixelBuffer.h"
#include "gameplay/dress/DressPanelFixture.h"
#include "support/DocsPictures.h"

namespace dresstest {
namespace {

// Mean absolute difference of the RGB channels over a rectangle (screen
// pixels, y up) of two frames of the same size.
double regionChange(const engine::PixelBuffer& a, const engine::PixelBuffer& b, engine::Rect r) {
    double sum = 0;
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(a.width, static_cast<int>(r.x + r.width));
    const int y0 = std::max(0, a.height - static_cast<int>(r.y + r.height));
    const int y1 = std::min(a.height, a.height - static_cast<int>(r.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            n += 3;
        }
    return n ? sum / n : 0;
}
engine::Rect around(engine::Vector2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }

class DressScreenshotTest : public DressPanelTest {
protected:
    engine::PixelBuffer shot(const std::string& name) {
        engine::UIRenderer::of(app_->world()).drawFrame();
        const std::string file = docs_pictures::save(app_->renderer(), name);
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return engine::PixelBuffer::fromTexture(engine::PngCodec::decode(bytes));
    }
};

TEST_F(DressScreenshotTest, MidDragFinishedOutfitAndTheKeptPicture) {
    const engine::PixelBuffer undressed = shot("dress-start.png");

    // Mid-drag: the top held over the character, the list below.
    openCategory(1);
    const engine::Vector2 over = slotCentre(1) + engine::Vector2{40, -30};
    dragItemTo(0, over, false);
    const engine::PixelBuffer dragging = shot("dress-mid-drag.png");
    EXPECT_GT(regionChange(undressed, dragging, around(over, 40)), 20.0) << "the dragged top shows under the finger";
    post(engine::InputEvent::up(0, over));
    run(0.5);

    dressAll(1);
    const engine::PixelBuffer finished = shot("dress-finished.png");
    for (size_t c = 0; c < categories(); ++c)
        EXPECT_GT(regionChange(undressed, finished, panel_->layer2DataArray[c].worldRect), 6.0) << "category " << c << " is dressed";
    // The backdrop beside her stays as it was.
    EXPECT_LT(regionChange(undressed, finished, around({60, 1500}, 20)), 1.0);

    // The kept picture: the chapter picture with the four items at their places.
    tap(panel_->sureBtn->gameObject());
    run(0.6);
    std::shared_ptr<engine::Texture2D> picture = panel_->createTexData.createTex;
    ASSERT_TRUE(picture);
    const std::vector<uint8_t> png = engine::PngCodec::encode(*picture);
    const std::string composedFile = docs_pictures::pathFor("dress-composed.png");
    std::ofstream(composedFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    docs_pictures::publish(composedFile, "dress-composed.png");
    const std::shared_ptr<engine::Texture2D> chapter = panel_->inGameCanvas->chapterRawImage->texture();
    ASSERT_EQ(picture->width(), chapter->width());
    // Where an item is opaque the picture shows the item's own pixel; a
    // corner of the room is the chapter picture's.
    engine::Image* top = panel_->layer2DataArray[1].createItemImage.get();
    const engine::Sprite& sprite = *top->sprite();
    const engine::Rect r = sprite.rect();
    // The item's centre in texture pixels of the chapter picture (y up).
    const engine::Vector2 local = top->rectTransform()->anchoredPosition();
    const engine::Rect shown = panel_->inGameCanvas->chapterRawImage->rectTransform()->rect();
    const int px = static_cast<int>(std::lround(local.x * chapter->width() / shown.width + chapter->width() / 2.0f - 0.5f));
    const int py = static_cast<int>(std::lround(local.y * chapter->height() / shown.height + chapter->height() / 2.0f - 0.5f));
    const int sx = static_cast<int>(r.x + r.width / 2), sy = static_cast<int>(r.y + r.height / 2);
    const engine::Color32 item = sprite.texture()->getPixel(sx, sy);
    ASSERT_EQ(item.a, 255) << "the top's centre is opaque";
    const engine::Color32 got = picture->getPixel(px, py);
    EXPECT_NEAR(got.r, item.r, 8);
    EXPECT_NEAR(got.g, item.g, 8);
    EXPECT_NEAR(got.b, item.b, 8);
    EXPECT_EQ(picture->getPixel(5, 5), chapter->getPixel(5, 5));
    EXPECT_EQ(picture->getPixel(1058, 1058), chapter->getPixel(1058, 1058));
}

}  // namespace
}  // namespace dresstest
