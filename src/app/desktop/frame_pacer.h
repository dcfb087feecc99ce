#pragma once

namespace App {

// How many game frames each picture owes. The game always advances in frames of the same delta of
// game time; real time only decides how many of them run before the next picture, so that nothing
// the game does depends on the display's rate. A display slower than the game runs several frames a
// picture, a faster one sometimes none; after a long stall (a dragged window, a breakpoint) the game
// catches up a few frames and then lets the rest go, rather than spiral.
class FramePacer {
public:
    static constexpr int maximumCatchUp = 8;

    explicit FramePacer(double frameDelta) : delta_(frameDelta) {}

    // Real seconds since the last call; returns the frames to run now.
    int framesFor(double elapsed);
    // Real seconds until the next frame is owed, for a loop without vertical sync to sleep.
    double untilNextFrame() const;

private:
    double delta_;
    double owed_ = 0.0;
};

} // namespace App
