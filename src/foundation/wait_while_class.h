#pragma once

#include <functional>
#include <optional>

#include "platform/core/component.h"

namespace GameHelper {

// Tests its condition every frame until the condition holds.
class WaitWhileClass : public Platform::Component {
public:
    // Despite the name, the wait ends when FinishTest returns true.
    class While {
    public:
        explicit While(std::function<bool()> test, std::function<void()> task = {});

        const std::function<bool()>& FinishTest() const { return finishTest_; }
        bool Done() const { return done_; }

        // One test; the wait must outlive it.
        void Update();
        void Reset() { done_ = false; }

        std::function<void()> OnFinish; // may be empty

    private:
        std::function<bool()> finishTest_;
        bool done_ = false;
    };

    std::optional<While> WaitWhile;

    void ResetTime();
    // The wait's Done; false, with an error, when there is no wait.
    bool Done() const;

    void onFrame() override;
};

} // namespace GameHelper
