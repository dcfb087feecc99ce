// Game-time waits sit in a heap by wake time. These tests hold the order in which routines that wake in
// the same frame resume to the list walk the heap replaced, which the game's spawning depends on: a
// queue walked once a frame, where a routine not yet due keeps its place and a wait begun while a
// routine resumes (its own next wait, or a routine it starts) goes where that routine stood.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/wake_queue.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

class WakeOwner : public Component {};

constexpr int firstRoutines = 12;
constexpr int mostRoutines = 200;

// A routine's waits, drawn from its number: the engine's routine and the model's draw the same ones.
class Waits {
public:
    explicit Waits(int id) : state_(static_cast<std::uint32_t>(id) * 2654435761u + 1u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        static constexpr double seconds[] = {0.0, 0.05, 0.1, 0.25};
        return seconds[(state_ >> 16) % 4];
    }

private:
    std::uint32_t state_;
};

// The first routines start another now and then as they wake, until there are mostRoutines.
bool startsAnother(int id, int wake, int routines) {
    return id < 4 && wake % 2 == 0 && routines < mostRoutines;
}

Routine wanderer(Component& owner, int id, std::vector<int>& woken, int& routines) {
    Waits waits(id);
    for (int wake = 0;; ++wake) {
        co_await WaitForSeconds(waits.next());
        woken.push_back(id);
        if (startsAnother(id, wake, routines)) {
            const int another = routines++;
            owner.startRoutine(wanderer(owner, another, woken, routines));
        }
    }
}

// The list walk, as the scheduler did it before the heap.
class ListWalk {
public:
    void start(int id, double now, std::int64_t frame) {
        wait(list_, Waiting{id, 0.0, frame, Waits(id), 0}, now);
    }

    void resume(double now, std::int64_t frame, std::vector<int>& woken) {
        std::vector<Waiting> fresh;
        for (Waiting& waiting : list_) {
            if (waiting.frame >= frame || now < waiting.wakeAt) {
                fresh.push_back(waiting);
                continue;
            }
            woken.push_back(waiting.id);
            if (startsAnother(waiting.id, waiting.wake, routines)) {
                const int another = routines++;
                wait(fresh, Waiting{another, 0.0, frame, Waits(another), 0}, now);
            }
            ++waiting.wake;
            waiting.frame = frame;
            wait(fresh, waiting, now);
        }
        list_ = std::move(fresh);
    }

    int routines = firstRoutines;

private:
    struct Waiting {
        int id;
        double wakeAt;
        std::int64_t frame;
        Waits waits;
        int wake;
    };
    static void wait(std::vector<Waiting>& list, Waiting waiting, double now) {
        waiting.wakeAt = now + waiting.waits.next();
        list.push_back(waiting);
    }

    std::vector<Waiting> list_;
};

} // namespace

TEST(WakeOrderTest, RoutinesWakeInTheOrderOfTheListWalkFrameAfterFrame) {
    Testing::TestEngine t;
    WakeOwner& owner = *t.world().createObject("owner").addComponent<WakeOwner>();
    std::vector<int> woken;
    int routines = firstRoutines;
    ListWalk model;
    for (int id = 0; id < firstRoutines; ++id) {
        owner.startRoutine(wanderer(owner, id, woken, routines));
        model.start(id, t.engine().time().time(), t.engine().time().frameCount());
    }
    std::vector<int> expected;
    for (int frame = 1; frame <= 400; ++frame) {
        woken.clear();
        expected.clear();
        t.step(0.05);
        model.resume(t.engine().time().time(), t.engine().time().frameCount(), expected);
        ASSERT_EQ(woken, expected) << "frame " << frame;
    }
    EXPECT_EQ(routines, mostRoutines) << "the routines that start others ran out before the test did";
}

TEST(WakeOrderTest, WaitsBegunOverAndOverInOnePlaceKeepTheirOrder) {
    // Slot 0 wakes every round and, where it stood, starts a long wait (slots 2 on) and waits again;
    // slot 1 waits long behind it. Each round squeezes two waits into the same shrinking gap, well past
    // what its keys can split, so the keys are spread out again many times on the way.
    constexpr std::uint32_t rounds = 100;
    WakeQueue queue;
    queue.add(0, 0.0);
    queue.add(1, 1e9);
    std::vector<std::uint32_t> due;
    for (std::uint32_t round = 0; round < rounds; ++round) {
        queue.takeDue(
            static_cast<double>(round), [](std::uint32_t) { return true; }, due);
        ASSERT_EQ(due, std::vector<std::uint32_t>{0}) << "round " << round;
        queue.beginResume(0);
        queue.add(2 + round, 1e6);
        queue.add(0, static_cast<double>(round + 1));
        queue.endResume();
    }
    // All due at once: the started waits in the order they began, then slot 0, then slot 1.
    std::vector<std::uint32_t> expected;
    for (std::uint32_t round = 0; round < rounds; ++round) {
        expected.push_back(2 + round);
    }
    expected.push_back(0);
    expected.push_back(1);
    queue.takeDue(
        2e9, [](std::uint32_t) { return true; }, due);
    EXPECT_EQ(due, expected);
}
