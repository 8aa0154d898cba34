/*
 * Checks what a headless run can report about its UI: screenshots, texts and canvas rectangles. A
 * test builds a world, attaches a 400 x 300 headless renderer to that world's UIRenderer and
 * installs the capture on the host, after which it queries the host. The first test reads back a
 * canvas scaled by 2; the second switches off per-frame drawing and counts the frames drawn. Both
 * put the process id in the PNG name, so runs side by side use different files.
 */
#include <filesystem>
#include <string>

#include <unistd.h>

#include "UiFixture.h"
#include "engine/headless/WorldRunnerHost.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/HeadlessCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

std::string dumpAt(const headless::WorldRunnerHost& host, const headless::ObjectPath& path) {
    // dump takes the selector by address, so it is a named local that lives through the call.
    const headless::Selector s = headless::Selector::fromPath(path);
    return host.dump(&s);
}

TEST(UiHeadlessCapture, ScreenshotTextsAndCanvasRectsForTheRunner) {
    World world;
    auto renderer = Renderer::createHeadless(400, 300);
    UIRenderer& ui = UIRenderer::of(world);
    ui.attachRenderer(renderer.get());
    headless::WorldRunnerHost host(world);
    HeadlessCapture::install(host, ui);

    Canvas* canvas = makeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->addComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->setScaleFactor(2);  // canvas 200 x 150 units
    Image* img = makeImage("Box", canvas->gameObject(), {10, 0}, {40, 20});
    img->setColor({0, 0, 1, 1});
    auto* label = makeUI("Label", img->gameObject(), {0, 0}, {40, 20})->addComponent<Text>();
    label->setText("你好");

    // Nothing drawn yet: the screenshot draws a frame first.
    const auto path = std::filesystem::temp_directory_path() / ("velmora_ui_capture_" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(host.screenshot(path.string()).kind, headless::ActionResult::Kind::Done);
    // At scale 2 the box centre is 200 + 10 x 2 = 220 and its half width 40 pixels, so it spans x
    // 180 to 260. Pixel 250 lies inside, near the right edge.
    EXPECT_EQ(readPng(path.string()).atScreen(200 + 20 + 30, 150), (Color32{0, 0, 255, 255}));
    std::filesystem::remove(path);

    EXPECT_EQ(host.textAt(headless::Selector::fromPath({"Canvas", "Box"})), std::optional<std::string>("你好"));  // from the child
    EXPECT_EQ(host.textAt(headless::Selector::fromPath({"Canvas"})), std::optional<std::string>("你好"));
    // Canvas units, bottom-left origin: centre (100 + 10, 75), 40 x 20.
    EXPECT_EQ(HeadlessCapture::canvasRectOf(*img->gameObject()), (Rect{90, 65, 40, 20}));
    EXPECT_NE(dumpAt(host, {"Canvas", "Box"}).find("rect=(90.0, 65.0, 40.0, 20.0)"), std::string::npos)
        << dumpAt(host, {"Canvas", "Box"});
    // An object with no place on a canvas gives an empty optional, which callers can tell apart
    // from a zero rectangle.
    EXPECT_FALSE(HeadlessCapture::canvasRectOf(*GameObject::create("Plain")).has_value());

    // With the renderer detached there is nothing to draw into, and the host must report that as a
    // failure.
    ui.attachRenderer(nullptr);
    EXPECT_EQ(host.screenshot(path.string()).kind, headless::ActionResult::Kind::Failed);
}

// Headless runs draw only for screenshots: frames leave the picture alone and
// a screenshot shows the state at the moment it is taken.
TEST(UiHeadlessCapture, WithoutDrawingEveryFrameScreenshotsDrawTheCurrentState) {
    World world;
    auto renderer = Renderer::createHeadless(400, 300);
    UIRenderer& ui = UIRenderer::of(world);
    ui.attachRenderer(renderer.get());
    ui.setDrawEveryFrame(false);
    headless::WorldRunnerHost host(world);
    HeadlessCapture::install(host, ui);

    Canvas* canvas = makeCanvas("Canvas");
    Image* img = makeImage("Box", canvas->gameObject(), {0, 0}, {100, 100});
    img->setColor({1, 0, 0, 1});
    world.runFrames(3);
    EXPECT_EQ(renderer->framesDrawn(), 0);

    const auto path = std::filesystem::temp_directory_path() / ("velmora_ui_lazy_" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(host.screenshot(path.string()).kind, headless::ActionResult::Kind::Done);
    EXPECT_EQ(readPng(path.string()).atScreen(200, 150), (Color32{255, 0, 0, 255}));
    img->setColor({0, 1, 0, 1});
    world.runFrame();
    ASSERT_EQ(host.screenshot(path.string()).kind, headless::ActionResult::Kind::Done);
    EXPECT_EQ(readPng(path.string()).atScreen(200, 150), (Color32{0, 255, 0, 255}));
    // Two screenshots make two drawn frames; the four frames run around them add none.
    EXPECT_EQ(renderer->framesDrawn(), 2);
    std::filesystem::remove(path);
}

}  // namespace
