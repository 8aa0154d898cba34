/*
 * Builds UI objects from JSON templates and checks that component fields, enum names, colours and
 * asset addresses reach the live components. The fixture writes a small atlas to disk, opens a
 * catalogue over it and registers the graphic components with that catalogue; build() then parses
 * a template and returns the object still in the staging area. One test moves the result out,
 * reads it back and copies it, while the other expects a BindError that names the field at fault.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "UiFixture.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/binding/BindError.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/prefab/PrefabBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicComponents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// Owns the folder, the catalogue over it and the world the templates are built in. SetUp must
// finish before build() is called, since build() dereferences the catalogue.
class UiTemplate : public ::testing::Test {
protected:
    // One folder per test and process: CTest runs the tests of this file in parallel.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("velmora_ui_template_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                                  std::to_string(::getpid()));
    // A pointer because the catalogue is opened only after SetUp has filled the folder, and is
    // closed in TearDown before the folder is removed.
    std::unique_ptr<AssetCatalogue> catalogue;
    World world;
    // Canvas scaling is worked out from this size, so the expected scale factor below depends on
    // it.
    ScopedScreenSize screen{{1080, 1920}};

    void SetUp() override {
        std::filesystem::create_directories(root / "AutoBundles/Pics");
        Texture2D tex(64, 32, {255, 255, 255, 255});
        // The stream is a temporary that closes with the statement. Both encoded buffers also live
        // until then, so the pointer stays valid during the write; the length comes from a second
        // encoding and must match the first.
        std::ofstream(root / "AutoBundles/Pics/atlas.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(PngCodec::encode(tex).data()),
                   static_cast<std::streamsize>(PngCodec::encode(tex).size()));
        // Two halves of the 64 x 32 picture. Only "b" has a border, which the sliced image below
        // needs for its nine patches.
        std::ofstream(root / "AutoBundles/Pics/atlas.png.atlas")
            << R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 32, "h": 32},
                              {"name": "b", "x": 32, "y": 0, "w": 32, "h": 32, "border": [8, 8, 8, 8]}]})";
        catalogue = std::make_unique<AssetCatalogue>(root);
        registerGraphicComponents(catalogue.get());
    }
    void TearDown() override {
        catalogue.reset();
        std::filesystem::remove_all(root);
    }
    // The builder lives for this call only, while the object belongs to the world. "test.prefab"
    // is just the name handed to the builder; no such file is written. Errors in the template pass
    // through to the caller as exceptions.
    GameObject* build(const std::string& json) {
        PrefabBuilder builder(world, "test.prefab", *catalogue);
        return builder.buildTemplate(Json::parse(json));
    }
};

TEST_F(UiTemplate, ScreenTemplatesNameGraphicsAndTheirFields) {
    // The same picture is addressed in two ways: the Image picks the frame "b" through subAsset,
    // the RawImage takes the whole texture by its plain address.
    GameObject* staged = build(R"({
      "name": "Screen", "rectTransform": {},
      "components": [{"type": "Canvas", "sortingOrder": 2},
                     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                      "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5},
                     {"type": "GraphicRaycaster"}, {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "Frame", "rectTransform": {"sizeDelta": [200, 100]},
         "components": [{"type": "Image", "sprite": {"address": "Assets/AutoBundles/Pics/atlas.png", "subAsset": "b"},
                         "imageType": "Sliced", "color": "#FF000080", "raycastPadding": [1, 2, 3, 4],
                         "material": "Grey", "pixelsPerUnitMultiplier": 2}]},
        {"name": "Bar", "rectTransform": {},
         "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.3}]},
        {"name": "Pic", "rectTransform": {},
         "components": [{"type": "RawImage", "texture": "Assets/AutoBundles/Pics/atlas.png", "uvRect": [0, 0, 0.5, 1]}]},
        {"name": "Label", "rectTransform": {},
         "components": [{"type": "Text", "text": "你好", "fontSize": 30, "fontStyle": "Bold",
                         "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "raycastTarget": false},
                        {"type": "Outline", "effectDistance": [2, -2], "effectColor": "#000000FF"}]}
      ]})");
    staged->setParent(nullptr);  // out of the staging area: wakes up
    auto* canvas = staged->getComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 2);
    // Width and height both give a ratio of 2, so the result does not depend on
    // matchWidthOrHeight.
    EXPECT_NEAR(canvas->scaleFactor(), 2, 1e-5);  // 1080 x 1920 over 540 x 960
    EXPECT_FLOAT_EQ(staged->getComponent<CanvasGroup>()->alpha(), 0.5f);

    auto* frame = staged->findChild("Frame")->getComponent<Image>();
    ASSERT_TRUE(frame->sprite());
    EXPECT_EQ(frame->sprite()->name(), "b");
    EXPECT_EQ(frame->sprite()->border(), (Vector4{8, 8, 8, 8}));
    EXPECT_EQ(frame->type(), Image::Type::Sliced);
    // The last two hex digits are the alpha: 0x80 is 128.
    EXPECT_EQ(toColor32(frame->color()), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(frame->raycastPadding(), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(frame->material(), Material::Grey);
    // The component also remembers where its sprite came from, besides the sprite itself.
    EXPECT_EQ(frame->assetSource().subAsset, "b");
    // Nine patches of four vertices each: the 8-pixel borders leave a middle of 32 - 8 - 8 = 16
    // pixels both ways, so no patch is dropped.
    EXPECT_EQ(frame->mesh().vertices.size(), 36u);

    auto* bar = staged->findChild("Bar")->getComponent<Image>();
    EXPECT_EQ(bar->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    auto* pic = staged->findChild("Pic")->getComponent<RawImage>();
    ASSERT_TRUE(pic->texture());
    // The full width of 64 shows that this is the whole picture and not a 32-pixel frame.
    EXPECT_EQ(pic->texture()->width(), 64);
    EXPECT_EQ(pic->uvRect(), (Rect{0, 0, 0.5f, 1}));
    auto* label = staged->findChild("Label")->getComponent<Text>();
    EXPECT_EQ(label->text(), "你好");
    EXPECT_TRUE(label->fontStyle().bold);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_FALSE(label->raycastTarget());
    EXPECT_EQ(staged->findChild("Label")->getComponent<Outline>()->effectDistance(), (Vector2{2, -2}));

    // A copy shares the loaded picture; the catalogue keeps it while any holds it.
    GameObject* copy = instantiate(*staged);
    EXPECT_EQ(copy->findChild("Frame")->getComponent<Image>()->sprite(), frame->sprite());
    EXPECT_TRUE(catalogue->isLoaded("Assets/AutoBundles/Pics/atlas.png"));
}

// Covers an unknown enum name, an asset that does not exist, an unknown font style and a misspelt
// key. The last must be refused, not ignored, or typing errors in templates would go unnoticed.
TEST_F(UiTemplate, BadValuesNameTheField) {
    struct Case {
        const char* components;
        const char* field;
    };
    // For the first three cases the expected text is the field's name, which does not occur in the
    // bad value, so a message quoting only the value would fail.
    const Case cases[] = {
        {R"([{"type": "Image", "imageType": "Sliced9"}])", "imageType"},
        {R"([{"type": "Image", "sprite": "Assets/AutoBundles/Pics/missing.png"}])", "sprite"},
        {R"([{"type": "Text", "fontStyle": "Heavy"}])", "fontStyle"},
        {R"([{"type": "Image", "colour": "#FFFFFF"}])", "colour"},
    };
    for (const auto& c : cases) {
        try {
            // The components array is spliced into an otherwise valid object, which leaves it as
            // the only possible cause of the error. An exception of another type than BindError is
            // not caught and fails the test.
            build(std::string(R"({"name": "X", "rectTransform": {}, "components": )") + c.components + "}");
            ADD_FAILURE() << "accepted " << c.components;
        } catch (const BindError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
