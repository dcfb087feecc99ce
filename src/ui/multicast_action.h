#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace GameHelper {

// Actions called together in the order they were added: a callback that callers may add to (+=) or
// replace (=) while it is pending.
class MulticastAction {
public:
    using Action = std::function<void()>;

    MulticastAction& operator+=(Action action) {
        if (action) {
            actions_.push_back(std::move(action));
        }
        return *this;
    }
    // Replaces every action; an empty action leaves none.
    MulticastAction& operator=(Action action) {
        actions_.clear();
        return *this += std::move(action);
    }
    void clear() { actions_.clear(); }
    bool empty() const { return actions_.empty(); }

    // Calls every action once and forgets them all. Actions added while they run are kept for the
    // next call.
    void invokeOnce() {
        const std::vector<Action> due = std::exchange(actions_, {});
        for (const Action& action : due) {
            action();
        }
    }

private:
    std::vector<Action> actions_;
};

} // namespace GameHelper
