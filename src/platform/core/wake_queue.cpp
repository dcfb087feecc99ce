/*
 * Holds waiting slots in two structures over one node array: a binary min-heap on wake time, which
 * tells what is due, and a linked list with rising integer keys, which tells the order to resume
 * in. A new wait enters both. Due slots leave the heap first and the list only when their own
 * resume begins; from then until the resume ends, new waits are linked at the place the slot gave
 * up instead of at the end.
 */
#include "platform/core/wake_queue.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace Platform {
namespace {

// Halving this gap leaves room for 32 waits at one and the same spot before two neighbours' keys
// touch.
constexpr std::uint64_t keyStep = std::uint64_t{1} << 32;

} // namespace

void WakeQueue::add(std::uint32_t slot, double wakeAt) {
    if (nodes_.size() <= slot) {
        nodes_.resize(slot + 1);
    }
    // A slot has a single node, so it can hold one wait at a time; linking it twice would break
    // the list.
    assert(!nodes_[slot].listed);
    // A wake time that is not a number never comes, as no clock reaches it.
    nodes_[slot].wakeAt = std::isnan(wakeAt) ? std::numeric_limits<double>::infinity() : wakeAt;
    if (resuming_) {
        link(slot, insertAfter_);
        // The insertion point moves on to the new slot, so several waits begun in one resume keep
        // the order they were begun in.
        insertAfter_ = slot;
    } else {
        link(slot, last_);
    }
    heapPush(slot);
}

void WakeQueue::remove(std::uint32_t slot) {
    if (slot >= nodes_.size() || !nodes_[slot].listed) {
        return;
    }
    // The insertion point must name a listed node, so it steps back to the one before, or to none
    // for the front.
    if (resuming_ && insertAfter_ == slot) {
        insertAfter_ = nodes_[slot].previous;
    }
    // A slot handed out by takeDue has already left the heap and is only in the list.
    if (nodes_[slot].heapIndex != none) {
        heapErase(slot);
    }
    unlink(slot);
}

void WakeQueue::beginResume(std::uint32_t slot) {
    resuming_ = true;
    // Read before remove, which clears the node's links.
    insertAfter_ = nodes_[slot].previous;
    remove(slot);
}

void WakeQueue::link(std::uint32_t slot, std::uint32_t after) {
    Node& node = nodes_[slot];
    const std::uint32_t before = after == none ? first_ : nodes_[after].next;
    // A key between the neighbours' (a step past the last one at the end); with no room left, every key
    // is spread out again first.
    for (;;) {
        const std::uint64_t low = after == none ? 0 : nodes_[after].key;
        if (before == none) {
            if (low <= std::numeric_limits<std::uint64_t>::max() - keyStep) {
                node.key = low + keyStep;
                break;
            }
        } else if (const std::uint64_t high = nodes_[before].key; high - low >= 2) {
            // Neighbours 10 and 15 give 12. A gap of 1 has no integer inside, hence the least gap
            // of 2.
            node.key = low + (high - low) / 2;
            break;
        }
        // The new node is not linked yet, so the spread passes it by; the next turn reads the
        // neighbours' new keys.
        spreadKeys();
    }
    node.previous = after;
    node.next = before;
    (after == none ? first_ : nodes_[after].next) = slot;
    (before == none ? last_ : nodes_[before].previous) = slot;
    node.listed = true;
}

void WakeQueue::unlink(std::uint32_t slot) {
    Node& node = nodes_[slot];
    (node.previous == none ? first_ : nodes_[node.previous].next) = node.next;
    (node.next == none ? last_ : nodes_[node.next].previous) = node.previous;
    node.previous = node.next = none;
    node.listed = false;
}

void WakeQueue::spreadKeys() {
    std::uint64_t key = 0;
    for (std::uint32_t slot = first_; slot != none; slot = nodes_[slot].next) {
        // The first key is one step and not 0, which leaves room for an insert at the front.
        key += keyStep;
        nodes_[slot].key = key;
    }
}

void WakeQueue::sortByKey(std::vector<std::uint32_t>& slots) const {
    std::sort(slots.begin(), slots.end(),
              [&](std::uint32_t a, std::uint32_t b) { return nodes_[a].key < nodes_[b].key; });
}

void WakeQueue::place(std::size_t index, std::uint32_t slot) {
    heap_[index] = slot;
    nodes_[slot].heapIndex = static_cast<std::uint32_t>(index);
}

void WakeQueue::heapPush(std::uint32_t slot) {
    heap_.push_back(slot);
    place(heap_.size() - 1, slot);
    siftUp(heap_.size() - 1);
}

std::uint32_t WakeQueue::heapPop() {
    const std::uint32_t top = heap_.front();
    heapErase(top);
    return top;
}

void WakeQueue::heapErase(std::uint32_t slot) {
    const std::size_t index = nodes_[slot].heapIndex;
    nodes_[slot].heapIndex = none;
    const std::uint32_t moved = heap_.back();
    heap_.pop_back();
    // The erased slot was the last entry itself, so there is no hole to fill.
    if (index == heap_.size()) {
        return;
    }
    place(index, moved);
    // The moved entry may come from another branch, so it can be earlier than its new parent or
    // later than its new children. Its index is read again because siftUp may have moved it.
    siftUp(index);
    siftDown(nodes_[moved].heapIndex);
}

void WakeQueue::siftUp(std::size_t index) {
    const std::uint32_t slot = heap_[index];
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        // Equal times stay where they are; resume order among them comes from the list keys.
        if (!(nodes_[slot].wakeAt < nodes_[heap_[parent]].wakeAt)) {
            break;
        }
        place(index, heap_[parent]);
        index = parent;
    }
    place(index, slot);
}

void WakeQueue::siftDown(std::size_t index) {
    const std::uint32_t slot = heap_[index];
    for (;;) {
        std::size_t child = 2 * index + 1;
        if (child >= heap_.size()) {
            break;
        }
        if (child + 1 < heap_.size() && nodes_[heap_[child + 1]].wakeAt < nodes_[heap_[child]].wakeAt) {
            ++child;
        }
        if (!(nodes_[heap_[child]].wakeAt < nodes_[slot].wakeAt)) {
            break;
        }
        place(index, heap_[child]);
        index = child;
    }
    place(index, slot);
}

} // namespace Platform
