/*
 * Tells the component registry how UI components are named in templates and how their JSON fields
 * are read and written. registerGraphicComponents installs the sprite loaders, then adds each type
 * and, where it has fields, a description of them. Fields shared by graphics or by shadows come
 * from common helpers. Plain values pass through a getter and setter pair, so the setters' own
 * limits apply to template values too; pictures, fonts, font styles and UV rectangles need
 * hand-written readers and writers.
 */
#include "engine/ui/GraphicComponents.h"

#include <memory>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/image/Texture2D.h"
#include "engine/prefab/ComponentFields.h"
#include "engine/prefab/LoadedAsset.h"
#include "engine/prefab/PrefabBindScope.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/TextAnchorBinding.h"

// The strings in these tables are the spellings used in templates, so renaming one breaks
// templates that contain it. The specialisations stand before the binding code because C++
// requires them to be declared before a use that would instantiate the general template.
template <>
struct engine::EnumBinding<engine::Material> {
    static constexpr engine::EnumEntry<engine::Material> entries[] = {{"Normal", engine::Material::Normal},
                                                                     {"Grey", engine::Material::Grey}};
};
template <>
struct engine::EnumBinding<engine::Image::Type> {
    using T = engine::Image::Type;
    static constexpr engine::EnumEntry<T> entries[] = {
        {"Simple", T::Simple}, {"Sliced", T::Sliced}, {"Tiled", T::Tiled}, {"Filled", T::Filled}};
};
template <>
struct engine::EnumBinding<engine::Image::FillMethod> {
    using M = engine::Image::FillMethod;
    static constexpr engine::EnumEntry<M> entries[] = {{"Horizontal", M::Horizontal}, {"Vertical", M::Vertical},
                                                       {"Radial90", M::Radial90},     {"Radial180", M::Radial180},
                                                       {"Radial360", M::Radial360}};
};
template <>
struct engine::EnumBinding<engine::HorizontalWrapMode> {
    using M = engine::HorizontalWrapMode;
    static constexpr engine::EnumEntry<M> entries[] = {{"Wrap", M::Wrap}, {"Overflow", M::Overflow}};
};
template <>
struct engine::EnumBinding<engine::VerticalWrapMode> {
    using M = engine::VerticalWrapMode;
    static constexpr engine::EnumEntry<M> entries[] = {{"Truncate", M::Truncate}, {"Overflow", M::Overflow}};
};
template <>
struct engine::EnumBinding<engine::CanvasScaler::ScaleMode> {
    using M = engine::CanvasScaler::ScaleMode;
    static constexpr engine::EnumEntry<M> entries[] = {{"ConstantPixelSize", M::ConstantPixelSize},
                                                       {"ScaleWithScreenSize", M::ScaleWithScreenSize}};
};

namespace engine {
namespace {

// T is the concrete component, since each record type describes one class, while the accessors are
// those of the Graphic base. A field added here reaches Image, RawImage and Text at once.
template <class T>
void describeGraphic(RecordType<T>& t) {
    bindProperty(t, "color", &Graphic::color, &Graphic::setColor);
    bindProperty(t, "raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
    bindProperty(t, "raycastPadding", &Graphic::raycastPadding, &Graphic::setRaycastPadding);
    bindProperty(t, "material", &Graphic::material, &Graphic::setMaterial);
}

// A picture field loaded while the template is built; the load is kept by the
// graphic (and its copies) so the catalogue keeps the picture.
template <class T, class Asset>
void bindPicture(RecordType<T>& t, const char* name, void (T::*setter)(std::shared_ptr<Asset>)) {
    t.custom(
        name,
        [setter](const Json& j, T& obj, BindContext& ctx) {
            // Reading goes through the codec of LoadedAsset, so the picture is loaded during
            // binding and the reference it came from stays available for writing back.
            LoadedAsset<Asset> loaded;
            ValueCodec<LoadedAsset<Asset>>::read(j, loaded, ctx);
            (obj.*setter)(loaded.get());
            // Must follow the setter: Image::setSprite clears the asset source when the sprite
            // changes, and would wipe a source recorded earlier. The LoadedAsset is copied to the
            // heap and held as an untyped shared pointer, so the graphic and its copies keep the
            // load alive together. The writer gives back this reference and not the picture, so an
            // Image whose sprite was later changed by code writes an empty reference.
            obj.setAssetSource(loaded.reference(), std::make_shared<LoadedAsset<Asset>>(loaded));
        },
        [](const T& obj, BindContext& ctx) { return ValueCodec<AssetReference>::write(obj.assetSource(), ctx); });
}

// Turns a font entry into a file path. Text without one of the two prefixes is taken as a path
// already and returned as it is. "Assets/Fonts/a.ttf" is looked up whole, while
// "Resources/Fonts/a.ttf" is looked up as "Fonts/a.ttf".
std::string fontPath(const std::string& text, BindContext& ctx) {
    if (text.rfind("Assets/", 0) != 0 && text.rfind("Resources/", 0) != 0) return text;
    const PrefabBindScope* scope = PrefabBindScope::of(ctx);
    // The catalogue of the current bind scope comes first, then the global one. The catalogue
    // handed to registerGraphicComponents is not consulted here; it only receives the loaders.
    AssetCatalogue& catalogue = scope && scope->catalogue() ? *scope->catalogue() : AssetCatalogue::global();
    auto file = text.rfind("Assets/", 0) == 0 ? catalogue.fileForAddress(text)
                                              : catalogue.resourceFile(text.substr(std::string("Resources/").size()));
    // Relies on fail not returning, since the next line dereferences the result.
    if (!file) ctx.fail("no font file at \"" + text + "\"");
    return file->string();
}

void describeText(RecordType<Text>& t) {
    describeGraphic(t);
    bindProperty(t, "text", &Text::text, &Text::setText);
    t.custom(
        "font",
        [](const Json& j, Text& obj, BindContext& ctx) {
            // Starts from the defaults of FontSource, so a plain string, or an object without
            // faceIndex or boldPath, leaves those members at their default values. The source is
            // built completely before setFont is called once, so the text never sees a half-read
            // font.
            FontSource source;
            if (j.is_string()) {
                source.path = fontPath(j.get<std::string>(), ctx);
            } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
                source.path = fontPath(j["path"].get<std::string>(), ctx);
                if (j.contains("faceIndex")) source.faceIndex = j["faceIndex"].get<long>();
                if (j.contains("boldPath")) source.boldPath = fontPath(j["boldPath"].get<std::string>(), ctx);
            } else {
                ctx.failExpected("a font path or {\"path\", \"faceIndex\", \"boldPath\"}", j);
            }
            obj.setFont(source);
        },
        [](const Text& obj, BindContext&) {
            // Writes the object form even when the template had a plain string. The source was
            // filled with resolved paths, so a catalogue address is not turned back into an
            // address.
            const FontSource& s = obj.font()->source();
            return Json{{"path", s.path}, {"faceIndex", s.faceIndex}, {"boldPath", s.boldPath}};
        });
    bindProperty(t, "fontSize", &Text::fontSize, &Text::setFontSize);
    t.custom(
        "fontStyle",
        [](const Json& j, Text& obj, BindContext& ctx) {
            // A value that is not a string matches none of the names and ends in the same failure
            // as an unknown name. The pairs below are bold first, then italic.
            const std::string s = j.is_string() ? j.get<std::string>() : std::string();
            if (s == "Normal") obj.setFontStyle({false, false});
            else if (s == "Bold") obj.setFontStyle({true, false});
            else if (s == "Italic") obj.setFontStyle({false, true});
            else if (s == "BoldAndItalic") obj.setFontStyle({true, true});
            else ctx.failExpected("Normal, Bold, Italic or BoldAndItalic", j);
        },
        [](const Text& obj, BindContext&) {
            const FontStyle f = obj.fontStyle();
            // The inverse of the reader: bold picks the outer branch and italic the inner one, so
            // each of the four combinations gets a name the reader accepts.
            return Json(f.bold ? (f.italic ? "BoldAndItalic" : "Bold") : (f.italic ? "Italic" : "Normal"));
        });
    bindProperty(t, "alignment", &Text::alignment, &Text::setAlignment);
    bindProperty(t, "horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow);
    bindProperty(t, "verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow);
    bindProperty(t, "resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::setResizeTextForBestFit);
    bindProperty(t, "resizeTextMinSize", &Text::resizeTextMinSize, &Text::setResizeTextMinSize);
    bindProperty(t, "resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::setResizeTextMaxSize);
    bindProperty(t, "lineSpacing", &Text::lineSpacing, &Text::setLineSpacing);
    bindProperty(t, "supportRichText", &Text::supportRichText, &Text::setSupportRichText);
}

// Used for both Shadow and Outline. The accessors belong to Shadow, so a field added here appears
// on both components.
template <class T>
void describeShadow(RecordType<T>& t) {
    bindProperty(t, "effectDistance", &Shadow::effectDistance, &Shadow::setEffectDistance);
    bindProperty(t, "effectColor", &Shadow::effectColor, &Shadow::setEffectColor);
    bindProperty(t, "useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::setUseGraphicAlpha);
}

}  // namespace

void registerGraphicComponents(AssetCatalogue* catalogue) {
    // Only the loaders depend on the argument. Component types and their fields go to the global
    // registry whichever catalogue is passed.
    registerSpriteLoaders(catalogue ? *catalogue : AssetCatalogue::global());
    auto& registry = ComponentRegistry::global();

    registry.add<Canvas>("UI", "Canvas");
    registerComponentFields<Canvas>([](RecordType<Canvas>& t) {
        bindProperty(t, "sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder);
        // Besides sorting, this flag ends the filter walk in Graphic::raycast, so filters on
        // objects above such a canvas no longer affect its graphics while it is enabled.
        bindProperty(t, "overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting);
    });
    registry.add<CanvasScaler>("UI", "CanvasScaler");
    registerComponentFields<CanvasScaler>([](RecordType<CanvasScaler>& t) {
        using S = CanvasScaler;
        bindProperty(t, "uiScaleMode", &S::uiScaleMode, &S::setUiScaleMode);
        bindProperty(t, "referenceResolution", &S::referenceResolution, &S::setReferenceResolution);
        bindProperty(t, "matchWidthOrHeight", &S::matchWidthOrHeight, &S::setMatchWidthOrHeight);
        bindProperty(t, "referencePixelsPerUnit", &S::referencePixelsPerUnit, &S::setReferencePixelsPerUnit);
        bindProperty(t, "scaleFactor", &S::scaleFactor, &S::setScaleFactor);
    });
    // Added by name only: no fields are described for it here, and the same goes for RectMask2D
    // below.
    registry.add<GraphicRaycaster>("UI", "GraphicRaycaster");
    registry.add<CanvasGroup>("UI", "CanvasGroup");
    registerComponentFields<CanvasGroup>([](RecordType<CanvasGroup>& t) {
        using G = CanvasGroup;
        bindProperty(t, "alpha", &G::alpha, &G::setAlpha);
        bindProperty(t, "interactable", &G::interactable, &G::setInteractable);
        bindProperty(t, "blocksRaycasts", &G::blocksRaycasts, &G::setBlocksRaycasts);
        bindProperty(t, "ignoreParentGroups", &G::ignoreParentGroups, &G::setIgnoreParentGroups);
    });
    registry.add<RectMask2D>("UI", "RectMask2D");

    registry.add<Image>("UI", "Image");
    registerComponentFields<Image>([](RecordType<Image>& t) {
        describeGraphic(t);
        bindPicture<Image, Sprite>(t, "sprite", &Image::setSprite);
        bindProperty(t, "imageType", &Image::type, &Image::setType);  // "type" names the component
        bindProperty(t, "fillCenter", &Image::fillCenter, &Image::setFillCenter);
        bindProperty(t, "fillMethod", &Image::fillMethod, &Image::setFillMethod);
        bindProperty(t, "fillOrigin", &Image::fillOrigin, &Image::setFillOrigin);
        // The setter clamps to 0..1, so a template value of 1.5 loads as 1 and is written back as
        // 1.
        bindProperty(t, "fillAmount", &Image::fillAmount, &Image::setFillAmount);
        bindProperty(t, "fillClockwise", &Image::fillClockwise, &Image::setFillClockwise);
        bindProperty(t, "preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect);
        // Values below 0.01 are raised to 0.01 by the setter.
        bindProperty(t, "pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
                     &Image::setPixelsPerUnitMultiplier);
    });
    registry.add<RawImage>("UI", "RawImage");
    registerComponentFields<RawImage>([](RecordType<RawImage>& t) {
        describeGraphic(t);
        bindPicture<RawImage, Texture2D>(t, "texture", &RawImage::setTexture);
        t.custom(
            "uvRect",
            [](const Json& j, RawImage& obj, BindContext& ctx) {
                // The rectangle travels as a Vector4 holding position and size, not two corners:
                // [0.5, 0, 0.5, 1] covers the right half of the texture. Reader and writer must
                // keep the same order.
                Vector4 v;
                ValueCodec<Vector4>::read(j, v, ctx);
                obj.setUvRect({v.x, v.y, v.z, v.w});
            },
            [](const RawImage& obj, BindContext& ctx) {
                const Rect r = obj.uvRect();
                return ValueCodec<Vector4>::write({r.x, r.y, r.width, r.height}, ctx);
            });
    });
    registry.add<Text>("UI", "Text");
    registerComponentFields<Text>([](RecordType<Text>& t) { describeText(t); });
    registry.add<Shadow>("UI", "Shadow");
    registerComponentFields<Shadow>([](RecordType<Shadow>& t) { describeShadow(t); });
    registry.add<Outline>("UI", "Outline");
    registerComponentFields<Outline>([](RecordType<Outline>& t) { describeShadow(t); });
}

}  // namespace engine
