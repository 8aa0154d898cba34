// The start scene's loading screen drawn headless at 40 % and in its failure
// view (docs/loading-40.png and docs/loading-failed.png with VELMORA_WRITE_DOCS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/DocsPictures.h"
#include "engine/app/EngineTypes.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/controls/Button.h"
#include "startup/DesktopQuentaBridge.h"
#include "sceneflow/LoadingNotification.h"
#include "sceneflow/LoadingProgressView.h"
#include "startup/StartupComponents.h"

namespace {

// fx and fy are fractions from the bottom-left corner: on a rect from x 100 to 300, fx 0.2 gives
// 140. Only two opposite corners are used, so the rect must not be rotated.
engine::Vector2 screenPointIn(engine::RectTransform* rect, float fx, float fy) {
    auto c = rect->getWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    return {c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy};
}

// The picture has to be written to its path before publish can pick it up.
void savePicture(engine::UIRenderer& ui, const std::string& name) {
    const std::string path = docs_pictures::pathFor(name);
    ui.screenshot(path);
    docs_pictures::publish(path, name);
}

}  // namespace

TEST(LoadingScreenPictures, FortyPercentAndFailure) {
    // The labels are Chinese, so the test is skipped without this font, before it touches any
    // global state.
    if (!std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    engine::ScopedSetting gate(DesktopQuentaBridge::ModeSetting, "pending");  // stay on the start scene
    // The simulated bridge must be current before InstallIfSimulated looks for it.
    engine::android::JavaBridge::setCurrent(std::make_shared<engine::android::SimulatedJavaBridge>());
    DesktopQuentaBridge::InstallIfSimulated();
    auto& catalogue = engine::AssetCatalogue::global();
    // The catalogue is shared by the whole process, so it is reset before use and again at the
    // end.
    catalogue.reset();
    engine::registerEngineTypes(catalogue);
    registerStartupComponents();
    {
        engine::World world;
        world.setSceneSource(std::make_shared<engine::JsonSceneSource>());
        auto renderer = engine::Renderer::createHeadless(1080, 1920);
        engine::UIRenderer& ui = engine::UIRenderer::of(world);
        ui.attachRenderer(renderer.get());
        world.loadScene("Assets/AutoBundles/Scenes/Start.unity");
        // The scene's components need a few frames to start before Instance and its view are read.
        world.runFrames(3);
        LoadingNotification* loading = LoadingNotification::Instance.get();
        ASSERT_NE(loading, nullptr);
        LoadingProgressView* view = loading->ProgressView.get();
        ASSERT_NE(view, nullptr);

        loading->Begin([] {}, [] {});
        loading->SetProgress(0.4f);
        world.runFrame();
        EXPECT_EQ(view->percentage->text(), "40%");
        EXPECT_EQ(view->title->text(), "正在加载场景");
        auto* track = view->gameObject()->findByPath("Track")->rectTransform();
        const engine::PixelBuffer at40 = renderer->readPixels();
        // The two points lie on either side of the fill's end: at 40% the clip is 0.4 * 653.2 +
        // 3.4 = 264.68 of 660 wide, so 20% is inside it and 80% outside.
        engine::Vector2 filled = screenPointIn(track, 0.2f, 0.5f);
        engine::Vector2 empty = screenPointIn(track, 0.8f, 0.5f);
        EXPECT_NE(at40.atScreen(static_cast<int>(filled.x), static_cast<int>(filled.y)),
                  at40.atScreen(static_cast<int>(empty.x), static_cast<int>(empty.y)));
        savePicture(ui, "loading-40.png");

        // The view shows its button only when given an action, and one that does nothing is
        // enough.
        loading->retry = [] {};
        loading->ShowFailure("demo");
        world.runFrame();
        ASSERT_TRUE(view->retryButton->gameObject()->activeInHierarchy());
        EXPECT_EQ(view->title->text(), "资源加载失败，请重新尝试");
        const engine::PixelBuffer failed = renderer->readPixels();
        // A tenth of the width in, the sample stays away from the middle of the button.
        engine::Vector2 onButton = screenPointIn(view->retryButton->gameObject()->rectTransform(), 0.1f, 0.5f);
        engine::Color32 button = failed.atScreen(static_cast<int>(onButton.x), static_cast<int>(onButton.y));
        EXPECT_GT(button.r, button.b);  // the warm button picture, not the dark screen
        savePicture(ui, "loading-failed.png");
        // Locals are destroyed in reverse order, so the renderer goes before the world; detaching
        // it first keeps the UI from holding a dead pointer.
        ui.attachRenderer(nullptr);
    }
    // The inner block has ended the world by now, so nothing in it still uses the assets dropped
    // here.
    catalogue.reset();
}
