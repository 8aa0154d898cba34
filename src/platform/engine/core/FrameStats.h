#pragma once
// Per-frame costs of the frame loop, on the main thread's CPU clock: update
// (everything before layout: scene activation, input, updates, routines,
// tweens, late updates, destruction), layout, mesh rebuild and drawing (the
// draw pass less its mesh rebuilds), and the whole frame; plus named marks
// of the start-up (milliseconds of wall time since the process started,
// first occurrence only). Recording is off until enabled (--stats, the F3
// overlay), so an ordinary run pays one flag test a pass.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameStats {
public:
    enum class Drawn { Nothing, InPart, Whole };
    struct Frame {
        double updateMs = 0, layoutMs = 0, meshMs = 0, drawMs = 0, totalMs = 0;
        Drawn drawn = Drawn::Nothing;  // what the frame drew into the renderer
        std::string scene;             // the active scene when the frame ended
    };
    struct Summary {
        double p50 = 0, p99 = 0, max = 0;
    };

    static FrameStats& global();

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // Called by the frame loop and the UI renderer.
    void beginFrame();
    void endUpdate();
    void endLayout();
    void addMeshRebuild(double ms);
    // Wall time the main thread spent waiting for work it handed to other
    // threads (drawing in bands): its CPU clock does not run meanwhile, yet
    // the frame took that long, so it counts in the drawing and the total.
    void addWaited(double ms);
    void noteDrawn(Drawn how);
    void endFrame(std::string_view scene = {});

    // Records a start-up mark the first time it is reached (always, enabled or not).
    void mark(const std::string& name);
    const std::map<std::string, double>& marks() const { return marks_; }

    const std::vector<Frame>& frames() const { return frames_; }
    // Percentiles of one field over the recorded frames (from frame `from`).
    Summary summarize(double Frame::*field, size_t from = 0) const;
    size_t framesOver(double ms, size_t from = 0) const;
    // {"frames", "update"|"layout"|"mesh"|"draw"|"total": {p50,p99,max}, "over16ms", "over700ms",
    //  "over16msAfterFirst", "drawn": {"nothing", "inPart", "whole"} (frames, and of those the
    //  frames over 16 ms after the first), "scenes": {name: {frames, over16msAfterFirst, p99, max}},
    //  "worst": the ten costliest frames after the first (index, scene, phases, how drawn), "marks"}.
    std::string toJson() const;
    // One line for an overlay: the last second's means and the worst frame.
    std::string overlayText() const;
    void clear();

    // The main thread's CPU time in milliseconds; wall milliseconds since start.
    static double threadCpuMs();
    static double wallMsSinceStart();

private:
    bool enabled_ = false;
    bool inFrame_ = false;
    double frameStart_ = 0, updateEnd_ = 0, layoutEnd_ = 0, mesh_ = 0, waited_ = 0;
    Drawn drawn_ = Drawn::Nothing;
    std::vector<Frame> frames_;
    std::map<std::string, double> marks_;
};

}  // namespace engine
