/*
 * Gives a layout test its own application, world and canvas, and takes them down again afterwards.
 * Derived fixtures call this SetUp before their own, because ui() needs the canvas, and then
 * advance the world with frame().
 */
#pragma once
// A headless application (its renderer gives the screen and the safe area)
// with a "MasterCanvas" of reference size 1080 x 1920.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIRenderer.h"

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        engine::UIRenderer::of(app_->world()).attachRenderer(&app_->renderer());
        canvas_ = engine::GameObject::createUI("MasterCanvas");
        canvas_->addComponent<engine::Canvas>();
        auto* scaler = canvas_->addComponent<engine::CanvasScaler>();
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(0);
        // The canvas has been through one frame before a test adds anything to it.
        frame();
    }
    void TearDown() override {
        app_.reset();
        // The catalogue is global, so what one test registers would otherwise carry over into the
        // next. It is reset after the application is gone.
        engine::AssetCatalogue::global().reset();
    }
    void frame() { app_->world().runFrame(); }

    // Without a parent the object goes directly under the canvas.
    engine::GameObject* ui(const char* name, engine::GameObject* parent, engine::Vector2 size) {
        engine::GameObject* o = engine::GameObject::createUI(name, parent ? parent : canvas_);
        o->rectTransform()->setSizeDelta(size);
        return o;
    }
    static void stretch(engine::GameObject* o) {
        o->rectTransform()->setAnchorMin({0, 0});
        o->rectTransform()->setAnchorMax({1, 1});
        // With the anchors on the parent's corners the size delta is relative to the parent, so
        // zero means exactly its size.
        o->rectTransform()->setSizeDelta({0, 0});
    }

    std::unique_ptr<engine::Application> app_;
    // Not owned; it must not be used once app_ has been reset.
    engine::GameObject* canvas_ = nullptr;
};
