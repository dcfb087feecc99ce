// Frame-loop cost: 10,000 components with every-frame and physics-step hooks and 10,000 waiting
// routines. Prints the cost of a whole frame divided by the hooks it calls (ns_per_hook), the
// allocations a steady frame makes, the cost of calling the same hooks of the same objects as plain
// virtual calls in a loop (ns_per_virtual_call), and last the ratio of the two, hook_over_virtual_call:
// what the frame loop costs on top of the calls themselves.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/clock_source.h"
#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"

namespace {

std::atomic<long> allocations{0};

class Ticker : public Platform::Component {
public:
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++steps; }
    long frames = 0;
    long steps = 0;
};

Platform::Routine waitLong() {
    co_await Platform::WaitForSeconds(1e9);
}

} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// The same two hooks of the same components, as a loop of virtual calls would call them.
double secondsOfVirtualCalls(const std::vector<Platform::Component*>& components, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        for (Platform::Component* component : components) {
            component->onPhysicsStep();
        }
        for (Platform::Component* component : components) {
            component->onFrame();
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int main() {
    constexpr int components = 10000;
    constexpr int routines = 10000;
    constexpr int frames = 500;
    // A frame of exactly one physics step, so every component gets two hook calls per frame.
    constexpr double frameDelta = Platform::Time::fixedDeltaTime;

    Platform::VirtualClock clock;
    auto runtime = Platform::Runtime::create(
        {.clock = &clock, .dataFolder = std::filesystem::temp_directory_path() / "verkado-bench"});
    if (!runtime) {
        std::fprintf(stderr, "frame_loop_bench: %s\n", runtime.error().message.c_str());
        return 1;
    }
    Platform::Engine& engine = runtime.value()->engine();
    Platform::World& world = engine.world();
    Platform::SceneObject& root = world.createObject("root");
    std::vector<Platform::Component*> tickers;
    for (int i = 0; i < components; ++i) {
        Platform::SceneObject& object = world.createObject("ticker", i % 10 == 0 ? nullptr : &root);
        auto* ticker = object.addComponent<Ticker>();
        tickers.push_back(ticker);
        if (i < routines) {
            ticker->startRoutine(waitLong());
        }
    }
    for (int i = 0; i < 10; ++i) { // warm up: first frames and the ordered hook lists
        clock.advance(frameDelta);
        engine.runFrame();
    }

    const long allocationsBefore = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        clock.advance(frameDelta);
        engine.runFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long allocationsDuring = allocations.load() - allocationsBefore;
    const double virtualSeconds = secondsOfVirtualCalls(tickers, frames);

    const double hookCalls = static_cast<double>(frames) * components * 2;
    std::printf("components: %d\n", components);
    std::printf("waiting_routines: %zu\n", engine.routines().count());
    std::printf("us_per_frame: %.1f\n", seconds * 1e6 / frames);
    std::printf("allocations_per_frame: %.2f\n", static_cast<double>(allocationsDuring) / frames);
    std::printf("ns_per_hook: %.2f\n", seconds * 1e9 / hookCalls);
    std::printf("ns_per_virtual_call: %.2f\n", virtualSeconds * 1e9 / hookCalls);
    std::printf("hook_over_virtual_call: %.2f\n", seconds / virtualSeconds);
    return 0;
}
