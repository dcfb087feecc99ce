/*
 * Turns SDL events into a queue of pointer and back-key actions, which poll() later replays into
 * the game's input in the same order. Positions are converted to drawable pixels before they are
 * queued. The mouse, the finger and the space bar share one pointer through the bit mask holders_:
 * the first to take hold queues a Press, the last to let go a Release. position_ keeps the last
 * known place for actions that bring none of their own.
 */
#include "app/desktop/sdl_input.h"

#include <SDL.h>

namespace App {
// Mouse events count from the top left in screen units, so y is scaled first and then flipped.
// With a 540x960 window and a 1080x1920 drawable, (270, 240) becomes (540, 1920 - 480) = (540,
// 1440). windowSize must not be zero, as it is the divisor.
glm::vec2 PointerMapping::fromWindow(float x, float y) const {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
    return {x * scale.x, static_cast<float>(drawableSize.y) - y * scale.y};
}

glm::vec2 PointerMapping::fromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y)};
}

void SdlInput::handle(const SDL_Event& event, const PointerMapping& mapping) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            hold(Holder::Mouse,
                 mapping.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            letGo(Holder::Mouse,
                  mapping.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        moveTo(mapping.fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
        // While one finger holds, further fingers are ignored; finger_ lets the lift and motion
        // cases tell the holder from the others.
        if ((holders_ & bit(Holder::Finger)) == 0) {
            finger_ = event.tfinger.fingerId;
            hold(Holder::Finger, mapping.fromNormalised(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if ((holders_ & bit(Holder::Finger)) != 0 && event.tfinger.fingerId == finger_) {
            letGo(Holder::Finger, mapping.fromNormalised(event.tfinger.x, event.tfinger.y));
            // Queued after letGo(), so that a release reaches the game before the pointer leaves.
            queue_.push_back({Action::Leave, position_}); // nothing is under a lifted finger
        }
        break;
    case SDL_FINGERMOTION:
        if ((holders_ & bit(Holder::Finger)) != 0 && event.tfinger.fingerId == finger_) {
            moveTo(mapping.fromNormalised(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_KEYDOWN:
        // A key kept down sends repeats; without this check, holding Escape would queue one Back
        // after another.
        if (event.key.repeat != 0) {
            break;
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_SPACE) {
            hold(Holder::Key, position_);
        } else if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                   event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            queue_.push_back({Action::Back, position_});
        }
        break;
    case SDL_KEYUP:
        if (event.key.keysym.scancode == SDL_SCANCODE_SPACE) {
            letGo(Holder::Key, position_);
        }
        break;
    default:
        break;
    }
}

// However many holders there were, one Release is queued. A button-up that still arrives later
// finds its bit cleared and letGo() drops it.
void SdlInput::releaseAll() {
    if (holders_ != 0) {
        holders_ = 0;
        queue_.push_back({Action::Release, position_});
    }
}

void SdlInput::leaveWindow() {
    queue_.push_back({Action::Leave, position_});
}

// A second holder moves the pointer instead of pressing again. Mouse down queues a Press and sets
// holders_ to 1; space then makes it 5. Mouse up leaves 4 and queues no Release; that waits for
// space to come up and leave 0.
void SdlInput::hold(Holder holder, glm::vec2 position) {
    position_ = position;
    if (holders_ == 0) {
        queue_.push_back({Action::Press, position});
    } else {
        moveTo(position);
    }
    holders_ |= bit(holder);
}

void SdlInput::letGo(Holder holder, glm::vec2 position) {
    if ((holders_ & bit(holder)) == 0) {
        return; // held before the window had the focus, or already let go by releaseAll
    }
    holders_ &= static_cast<std::uint8_t>(~bit(holder));
    if (holders_ == 0) {
        position_ = position;
        queue_.push_back({Action::Release, position});
    }
}

void SdlInput::moveTo(glm::vec2 position) {
    position_ = position;
    // Only where the pointer ends up in a frame matters; a run of moves keeps the last.
    if (!queue_.empty() && queue_.back().action == Action::Move) {
        // Merging looks at the newest entry alone, so a Press or Release between two moves keeps
        // its place in the order.
        queue_.back().position = position;
    } else {
        queue_.push_back({Action::Move, position});
    }
}

// Every queued action is passed on, so a press and a release that came between two polls both
// reach the game. Clearing the queue afterwards keeps them from being delivered twice.
void SdlInput::poll(Platform::Input& input, const Platform::Time&) {
    for (const Queued& queued : queue_) {
        switch (queued.action) {
        case Action::Press:
            input.press(queued.position);
            break;
        case Action::Release:
            input.release(queued.position);
            break;
        case Action::Move:
            input.move(queued.position);
            break;
        case Action::Back:
            input.pressBack();
            break;
        case Action::Leave:
            input.leave();
            break;
        }
    }
    queue_.clear();
}

} // namespace App
