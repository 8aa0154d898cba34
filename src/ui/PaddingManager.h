#pragma once
// Keeps the registered full-screen panels (PaddingItem) inside the screen's
// safe area. Lives on "DontDestroyManager"; re-pads every item in the frame
// the safe area, the screen size or the orientation changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

class PaddingItem;

// The screen's orientation, as the device reports it (derived from the
// screen's shape off the phone).
enum class ScreenOrientation { AutoRotation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class PaddingManager : public engine::Component {
public:
    static constexpr const char* MasterCanvasName = "MasterCanvas";
    static constexpr const char* HostObjectName = "DontDestroyManager";
    static engine::Ref<PaddingManager> Instance;

    engine::Rect LastSafeArea{0, 0, 0, 0};
    engine::Vector2Int LastScreenSize{0, 0};
    ScreenOrientation LastOrientation = ScreenOrientation::AutoRotation;
    engine::Vector2 offsetMin;
    engine::Vector2 offsetMax;
    std::vector<engine::Ref<PaddingItem>> itemList;

    // Adds the manager to "DontDestroyManager" (once). Throws
    // std::logic_error when that object does not exist.
    static PaddingManager* Init();
    // Re-applies the current offsets to every item.
    static void Refresh();
    // Registers the item and pads it at once (no-op without a manager).
    static void Register(PaddingItem* paddingItem);
    static void Unregister(PaddingItem* paddingItem);

    // The current orientation (portrait when the screen is at least as tall as wide).
    static ScreenOrientation CurrentOrientation();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void Record();
    void Calculate();
    void Apply(PaddingItem& item) const;
    void ApplyAll();
};
