#pragma once
// Layout rebuilds. Changes mark the nearest layout root dirty (the highest
// ancestor reached through parents that carry an enabled layout group); the
// dirty roots of a world are rebuilt once per frame in its Layout pass (a
// hook installed on first use), so positions set by groups are not visible to
// code until then. forceRebuildLayoutImmediate rebuilds one subtree at once.
//
// A rebuild runs four steps over the subtree: (1) horizontal sizes bottom-up
// (ILayoutElement::calculateLayoutInputHorizontal, children before parents),
// (2) horizontal placement top-down (self controllers such as
// ContentSizeFitter, then groups), (3) vertical sizes bottom-up, (4) vertical
// placement top-down. An object without live layout elements (and without a
// group) is skipped together with its subtree in the size steps; one without
// live controllers is skipped with its subtree in the placement steps.
//
// Besides explicit marks, every enabled layout controller is watched: in the
// Layout pass its rectangle size, its laid-out children and their sizes and
// reported layout values are compared with those after its last rebuild, and
// a difference marks it dirty. Moving a child (its position only) is not a
// change, so tweens of children inside groups keep working.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class RectTransform;
class World;

class LayoutRebuilder {
public:
    static void markLayoutForRebuild(RectTransform& rect);
    static void forceRebuildLayoutImmediate(RectTransform& rect);

    // Called by layout controllers on enable / disable.
    static void watch(Component& controller);
    static void unwatch(Component& controller);

    // The Layout pass of the current world: watched changes, then dirty roots
    // rebuilt parents first. Installed automatically; public for tests.
    static void rebuildDirtyLayouts();

    // True while a rebuild runs (marks made then are ignored).
    static bool isRebuilding();
    // Number of dirty roots waiting in the current world (tests).
    static size_t pendingCount();
    // Rebuilds run so far, immediate ones included (tests, benchmarks).
    static uint64_t rebuildCount();
};

}  // namespace engine
