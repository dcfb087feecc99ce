#pragma once

#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "progress/scene_loader.h"

namespace Platform {
template <class T> class FieldList;
class UiImage;
} // namespace Platform

namespace Verkado {

// The boot screen: shows the logo while the saved progress is read and the service hub gets ready,
// then opens the level the player has reached. The boot routine, in order:
//   1. fade the loading picture in from transparent white over FadeTime; wait 0.5 s;
//   2. wait for the service hub, testing every 0.1 s;
//   3. start loading the scene of the last unlocked level (brought into the build list); it may
//      activate as soon as it is read only when the stored preference "UsingCloud" holds 0;
//   4. after WaitTime more, let it activate: the level replaces the boot scene once it is read.
// Every wait is in game time, so a paused game holds the boot screen.
class LogoScreen : public Platform::Component {
public:
    static constexpr float FadeTime = 1.0f; // seconds of the picture's fade-in
    static constexpr float WaitTime = 2.0f; // seconds from the start of the level's load to its activation
    static constexpr float SettleTime = 0.5f;
    static constexpr float HubPollInterval = 0.1f;

    // Authored.
    Platform::Ref<Platform::UiImage> Loading;

    static void describeFields(Platform::FieldList<LogoScreen>& fields);

    // Reads the saved progress for this build; the sign-in state has no effect.
    static void LoadData(bool googlePlayGames);

    void onCreated() override;
    void onFirstFrame() override;

private:
    Platform::Routine Boot();
    // The load of the level scene the save has reached; it waits for its activation.
    SceneLoader::LoadOperation StartLevelLoad();

    SceneLoader::LoadOperation loadLevel;
};

} // namespace Verkado
