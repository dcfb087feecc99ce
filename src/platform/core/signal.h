#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// A list of listeners called in the order they subscribed.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;

    std::uint32_t subscribe(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void unsubscribe(std::uint32_t id) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; });
    }
    void emit(Args... args) const {
        // A copy: listeners may subscribe or unsubscribe while being called.
        const std::vector<Entry> current = listeners_;
        for (const Entry& e : current) {
            e.listener(args...);
        }
    }
    bool empty() const { return listeners_.empty(); }

private:
    struct Entry {
        std::uint32_t id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::uint32_t lastId_ = 0;
};

} // namespace Platform
