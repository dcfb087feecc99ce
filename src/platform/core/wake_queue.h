#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// The routines waiting for a moment of one clock, by scheduler slot: a heap by wake time, so that a
// frame touches only the routines that wake, and a list that keeps the order in which routines waking
// in the same frame resume.
//
// That order is the one of a queue walked once a frame: waits join at the end, and a wait begun while
// a woken routine resumes (by it or by whatever it starts) takes that routine's place, after the waits
// begun before it there. The list carries integer keys in its order, so a batch of woken routines sorts
// by key instead of by walking the list.
class WakeQueue {
public:
    void add(std::uint32_t slot, double wakeAt);
    // Nothing happens for a slot that is not waiting here.
    void remove(std::uint32_t slot);

    // Takes the slots whose wake time is at most `now` and that `ready` accepts out of the heap, in list
    // order, into `due`; they stay in the list until resumeAt. Slots refused stay as they were.
    template <class Ready> void takeDue(double now, Ready&& ready, std::vector<std::uint32_t>& due);
    // The due slot leaves the list; waits added until endResume take its place.
    void beginResume(std::uint32_t slot);
    void endResume() { resuming_ = false; }

private:
    static constexpr std::uint32_t none = UINT32_MAX;
    struct Node {
        double wakeAt = 0.0;
        std::uint64_t key = 0;
        std::uint32_t previous = none;
        std::uint32_t next = none;
        std::uint32_t heapIndex = none;
        bool listed = false;
    };

    void link(std::uint32_t slot, std::uint32_t after);
    void unlink(std::uint32_t slot);
    void spreadKeys();
    void heapPush(std::uint32_t slot);
    std::uint32_t heapPop();
    void heapErase(std::uint32_t slot);
    void siftUp(std::size_t index);
    void siftDown(std::size_t index);
    void place(std::size_t index, std::uint32_t slot);
    void sortByKey(std::vector<std::uint32_t>& slots) const;

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> heap_;
    std::vector<std::uint32_t> refused_;
    std::uint32_t first_ = none;
    std::uint32_t last_ = none;
    bool resuming_ = false;
    std::uint32_t insertAfter_ = none; // while resuming: where the next wait goes (none: the front)
};

template <class Ready> void WakeQueue::takeDue(double now, Ready&& ready, std::vector<std::uint32_t>& due) {
    due.clear();
    refused_.clear();
    while (!heap_.empty() && nodes_[heap_.front()].wakeAt <= now) {
        const std::uint32_t slot = heapPop();
        (ready(slot) ? due : refused_).push_back(slot);
    }
    for (const std::uint32_t slot : refused_) {
        heapPush(slot);
    }
    sortByKey(due);
}

} // namespace Platform
