#pragma once
// The boot component of the start scene. When started it sets the frame rate
// to 60 and runs the boot routine once: store-platform gate, asset catalogue
// start, bundle checksums off, 0.5 s pause, update prompt removed, local save
// gate, then the start component "GameStart" created by type name.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/ResourceLocation.h"
#include "engine/core/Component.h"
#include "engine/text/TrueTypeFont.h"

class Driver : public engine::Component {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr double PromptPauseSeconds = 0.5;

    // The save gate of the boot (a routine that ends once the local save is
    // ready). Default: LocalSaveGateSeam::WaitUntilReady.
    static std::function<engine::Routine()> saveGate;
    // Called once when the pause begins: work of the program that can run
    // while the boot waits. Default: none.
    static std::function<void()> whilePausing;

    void start() override;

    // Zero the expected checksum of every bundle location of every locator.
    static void DisableBundleCrcValidation();
    static void ClearBundleCrc(const std::shared_ptr<engine::ResourceLocation>& location);
    // Keeps this object across scene loads and creates the object "GameStart"
    // with the component type registered as "GameStart" (first module in
    // load order).
    void LoadGameStart();

private:
    engine::Routine Boot();
    // Opens the fonts the first scene's texts are set in, one a frame.
    engine::Routine OpenFontsAhead(std::vector<engine::FontSource> fonts);
};
