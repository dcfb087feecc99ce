// The hook lists are kept up to date change by change; these tests hold them to the order a walk of the
// whole tree gives (pre-order, scenes in load order, a lower execution priority first), through random
// edits of the tree between frames and inside the hooks themselves.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/refs.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

struct Event {
    enum Kind { Ran, Stopped } kind;
    const Component* component;
};
std::vector<Event> events;
std::vector<const Component*> firstFrames;

class Ticker : public Component {
public:
    void onFirstFrame() override {
        started = true;
        firstFrames.push_back(this);
    }
    void onFrame() override {
        events.push_back({Event::Ran, this});
        if (edit) {
            edit(*this);
        }
    }
    bool started = false;
    std::function<void(Ticker&)> edit;
};

class EarlyTicker : public Ticker {
public:
    static constexpr int executionPriority = -5;
};

class LateTicker : public Ticker {
public:
    static constexpr int executionPriority = 5;
};

// What a walk of the whole tree gives: the tickers that are in play (started, among them), in order.
std::vector<const Component*> walkedOrder(const World& world, bool startedOnly) {
    std::vector<const Component*> order;
    world.forEachObject([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            const auto* ticker = dynamic_cast<const Ticker*>(component.get());
            if (ticker && ticker->isActiveAndEnabled() && ticker->started == startedOnly) {
                order.push_back(ticker);
            }
        }
        return false;
    });
    const auto priority = [](const Component* c) {
        return dynamic_cast<const EarlyTicker*>(c) ? -5 : dynamic_cast<const LateTicker*>(c) ? 5 : 0;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const Component* a, const Component* b) { return priority(a) < priority(b); });
    return order;
}

// The pass ran the expected order, less the tickers a hook took out of play before their turn.
void expectPassFollowed(const std::vector<const Component*>& expected, const std::string& when) {
    std::vector<const Component*> stopped;
    const auto wasStopped = [&](const Component* c) {
        return std::find(stopped.begin(), stopped.end(), c) != stopped.end();
    };
    std::size_t next = 0;
    for (const Event& event : events) {
        if (event.kind == Event::Stopped) {
            stopped.push_back(event.component);
            continue;
        }
        ASSERT_FALSE(wasStopped(event.component)) << when << ": a ticker ran after it left play";
        while (next < expected.size() && expected[next] != event.component) {
            ASSERT_TRUE(wasStopped(expected[next])) << when << ": a ticker in play was passed over";
            ++next;
        }
        ASSERT_LT(next, expected.size()) << when << ": a ticker ran out of order or out of turn";
        ++next;
    }
    for (; next < expected.size(); ++next) {
        ASSERT_TRUE(wasStopped(expected[next])) << when << ": a ticker in play did not run";
    }
}

// Runs first in every frame pass and notes the walked order as the pass begins.
class Observer : public Component {
public:
    static constexpr int executionPriority = -100;
    void onFrame() override { expected = walkedOrder(object().world(), true); }
    std::vector<const Component*> expected;
};

class HookOrderTest : public ::testing::Test {
protected:
    HookOrderTest() {
        events.clear();
        firstFrames.clear();
    }

    SceneObject* randomObject() {
        std::vector<SceneObject*> all;
        t.world().forEachObject(
            [&](SceneObject& o) {
                if (!o.isPendingDestroy()) {
                    all.push_back(&o);
                }
                return false;
            },
            true);
        return all.empty() ? nullptr : all[pick(all.size())];
    }

    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }

    Ticker* addTicker(SceneObject& object) {
        switch (pick(3)) {
        case 0:
            return object.addComponent<EarlyTicker>();
        case 1:
            return object.addComponent<LateTicker>();
        default:
            return object.addComponent<Ticker>();
        }
    }

    // One edit of the tree at a random place: what play does to it, short of unloading scenes.
    void randomEdit() {
        SceneObject* object = randomObject();
        if (object == nullptr) {
            addTicker(t.world().createObject("root"));
            return;
        }
        switch (pick(9)) {
        case 0:
        case 1:
            addTicker(t.world().createObject("child", object));
            break;
        case 2:
            addTicker(*object);
            break;
        case 3:
            object->setActive(!object->activeSelf());
            break;
        case 4:
            if (SceneObject* parent = randomObject();
                parent && parent != object && !parent->isDescendantOf(*object)) {
                object->setParent(parent);
            } else {
                object->setParent(nullptr);
            }
            break;
        case 5:
            object->setSiblingIndex(static_cast<int>(pick(4)));
            break;
        case 6:
            if (!object->components().empty()) {
                Component& component = *object->components()[pick(object->components().size())];
                component.setEnabled(!component.enabled());
            }
            break;
        case 7:
            t.world().destroy(*object);
            break;
        default:
            object->root()->markSurviveSceneLoads();
            break;
        }
    }

    Testing::TestEngine t;
    std::mt19937 random{20260101};
};

} // namespace

TEST_F(HookOrderTest, EveryPassRunsTheWalkedOrderThroughRandomEditsBetweenFrames) {
    for (int i = 0; i < 30; ++i) {
        addTicker(t.world().createObject("root"));
    }
    for (int frame = 0; frame < 120; ++frame) {
        for (int edit = 0; edit < 6; ++edit) {
            randomEdit();
        }
        const std::vector<const Component*> firstExpected = walkedOrder(t.world(), false);
        events.clear();
        firstFrames.clear();
        t.step();
        const std::string when = "frame " + std::to_string(frame);
        EXPECT_EQ(firstFrames, firstExpected) << when << ": first frames";
        expectPassFollowed(walkedOrder(t.world(), true), when);
    }
}

TEST_F(HookOrderTest, APassRunsTheOrderItBeganWithWhateverItsHooksChange) {
    Observer& observer = *t.world().createObject("observer").addComponent<Observer>();
    for (int i = 0; i < 40; ++i) {
        addTicker(i % 3 == 0 ? t.world().createObject("root")
                             : t.world().createObject("child", randomObject()));
    }
    // Now and then a ticker stops others, makes new ones or moves one: tickers made or moved in a pass
    // keep to the order the pass began with, and join at their place in the next one.
    const auto edit = [this, &observer](Ticker& self) {
        SceneObject* object = randomObject();
        if (pick(3) != 0 || object == nullptr || object == &observer.object() || object == &self.object()) {
            return;
        }
        switch (pick(4)) {
        case 0:
            t.world().forEachObject([&](SceneObject& o) {
                if (&o == object || o.isDescendantOf(*object)) {
                    for (const auto& component : o.components()) {
                        if (component->isActiveAndEnabled()) {
                            events.push_back({Event::Stopped, component.get()});
                        }
                    }
                }
                return false;
            });
            t.world().destroy(*object);
            break;
        case 1:
            if (Ticker* ticker = object->getComponent<Ticker>(); ticker && ticker->isActiveAndEnabled()) {
                events.push_back({Event::Stopped, ticker});
                ticker->setEnabled(false);
            }
            break;
        case 2:
            addTicker(t.world().createObject("made", object));
            break;
        default:
            if (!self.object().isDescendantOf(*object)) {
                object->setParent(&self.object());
            }
            break;
        }
    };
    for (int frame = 0; frame < 60; ++frame) {
        t.world().forEachObject([&](SceneObject& o) {
            for (Ticker* ticker : o.getComponents<Ticker>()) {
                ticker->edit = edit;
            }
            return false;
        });
        events.clear();
        t.step();
        expectPassFollowed(observer.expected, "frame " + std::to_string(frame));
    }
}

TEST_F(HookOrderTest, SiblingsMovedToTheFrontOverAndOverKeepTheirOrder) {
    // Each move squeezes a key in before the first sibling's, far more often than the keys can be
    // halved, so the siblings' keys are spread out again on the way.
    SceneObject& parent = t.world().createObject("parent");
    for (int i = 0; i < 8; ++i) {
        addTicker(t.world().createObject("child", &parent));
    }
    for (int move = 0; move < 100; ++move) {
        parent.children().back()->setAsFirstSibling();
        events.clear();
        t.step();
        expectPassFollowed(walkedOrder(t.world(), true), "move " + std::to_string(move));
    }
}
