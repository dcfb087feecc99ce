/*
 * Runs deferred actions as coroutines on one shared host object, made on demand. The public calls
 * log an error and start nothing when a callback is empty; otherwise they move the callbacks and
 * the owner into a coroutine, which asks ActionOwner whether it may go on. WaitWhile, WaitUntil
 * and DoWhile share one routine and differ in which check result ends the wait. A change of active
 * scene destroys a host that would otherwise survive it.
 */
#include "foundation/helper.h"

#include <string>

#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace GameHelper {
namespace {

using Platform::Component;
using Platform::Routine;

// Who a deferred action belongs to. An action without an owner always runs; one with an owner runs only
// while the owner is neither destroyed nor being destroyed.
class ActionOwner {
public:
    explicit ActionOwner(const Component* owner) : given_(owner != nullptr), owner_(owner) {}

    bool alive() const {
        if (!given_) {
            return true;
        }
        const Component* owner = owner_.get();
        return owner != nullptr && !owner->object().isPendingDestroy();
    }

private:
    // Tells "no owner was given" apart from "the owner is gone", since the Ref reads as null in
    // both cases.
    bool given_;
    Platform::Ref<Component> owner_;
};

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first suspension.
Routine runAfterSeconds(bool realTime, float time, Helper::Action todo, ActionOwner owner) {
    co_await (realTime ? Platform::WaitForRealSeconds(time) : Platform::WaitForSeconds(time));
    if (owner.alive()) {
        todo();
    }
}

// endWhen is the check result that ends the wait. A dead owner makes the poll return that same
// value, so the routine finishes instead of waiting forever.
Routine runWhenCheckGives(bool endWhen, Helper::Check check, Helper::Action todo, ActionOwner owner) {
    // The check is read only while the owner lives; a dead owner ends the wait without the action.
    auto poll = [&] { return owner.alive() ? check() : endWhen; };
    if (endWhen) {
        co_await Platform::WaitUntil(poll);
    } else {
        co_await Platform::WaitWhile(poll);
    }
    // Asked again because the wait also ends when the owner dies, and then the action must not
    // run.
    if (owner.alive()) {
        todo();
    }
}

Routine runEachFrameWhile(Helper::Check check, Helper::Action todo, ActionOwner owner) {
    // The owner is tested first, so a check that captures the owner is not called once it is gone.
    while (owner.alive() && check()) {
        todo();
        co_await Platform::EndOfFrame();
    }
}

bool present(const char* operation, bool given, const char* what) {
    if (!given) {
        Platform::Log::error(std::string("Helper.") + operation + ": no " + what + " given");
    }
    return given;
}

} // namespace

Helper* Helper::Instance() {
    if (Helper* live = _instance.get()) {
        return live;
    }
    Platform::SceneObject& host = Platform::Engine::current().world().createObject("Tumbrelo");
    Helper* helper = host.addComponent<Helper>();
    _instance.set(helper);
    return helper;
}

void Helper::onCreated() {
    // The listener holds a Ref, not a raw pointer, so a call arriving after this helper is gone
    // finds null and does nothing.
    const Platform::Ref<Helper> self(this);
    sceneChangeListener_ = Platform::Engine::current().scenes().activeSceneChanged.subscribe(
        [self](const std::string&, Platform::Scene&) {
            // A host made while no scene was active sits among the objects that survive scene loads;
            // pending actions must not outlive the scene change all the same.
            if (Helper* helper = self.get(); helper != nullptr && helper->object().survivesSceneLoads()) {
                helper->object().world().destroy(helper->object());
            }
        });
}

void Helper::onDestroyed() {
    // The helper may be destroyed while the engine itself is going away, when there is no scene
    // list left to unsubscribe from.
    if (Platform::Engine::exists()) {
        Platform::Engine::current().scenes().activeSceneChanged.unsubscribe(sceneChangeListener_);
    }
}

void Helper::WaitAndDo(float time, Action todo, const Component* owner) {
    if (present("WaitAndDo", static_cast<bool>(todo), "action")) {
        startRoutine(runAfterSeconds(false, time, std::move(todo), ActionOwner(owner)));
    }
}

void Helper::WaitAndDoRealtime(float time, Action todo, const Component* owner) {
    if (present("WaitAndDoRealtime", static_cast<bool>(todo), "action")) {
        startRoutine(runAfterSeconds(true, time, std::move(todo), ActionOwner(owner)));
    }
}

void Helper::WaitWhile(Check check, Action todo, const Component* owner) {
    startConditionWait("WaitWhile", std::move(check), false, std::move(todo), owner);
}

void Helper::WaitUntil(Check check, Action todo, const Component* owner) {
    startConditionWait("WaitUntil", std::move(check), true, std::move(todo), owner);
}

void Helper::DoWhile(Check todo, const Component* owner) {
    // The caller's function serves as the check, so its work happens during polling and its first
    // false ends the wait. The empty action is there because startConditionWait refuses a missing
    // one.
    startConditionWait(
        "DoWhile", std::move(todo), false, [] {}, owner);
}

void Helper::startConditionWait(const char* operation, Check check, bool endWhen, Action todo,
                                const Component* owner) {
    if (present(operation, static_cast<bool>(check), "check") &&
        present(operation, static_cast<bool>(todo), "action")) {
        startRoutine(runWhenCheckGives(endWhen, std::move(check), std::move(todo), ActionOwner(owner)));
    }
}

void Helper::WaitWhileUpdate(Check check, Action todo, const Component* owner) {
    if (present("WaitWhileUpdate", static_cast<bool>(check), "check") &&
        present("WaitWhileUpdate", static_cast<bool>(todo), "action")) {
        startRoutine(runEachFrameWhile(std::move(check), std::move(todo), ActionOwner(owner)));
    }
}

} // namespace GameHelper
