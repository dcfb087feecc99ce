#pragma once

#include "foundation/global_singleton.h"
#include "platform/core/refs.h"
#include "services/firebase_remote_config.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Backend {

// The one long-lived object through which the game reaches the outside services. It lives in the boot
// scene and survives every scene load; a copy made by a reloaded boot scene destroys itself.
//
// A level scene played on its own (the simulator, a test) gets one made by GetInstance(). A hub whose
// scene names no remote configuration makes its own on its object, so that every run reads the
// published values the same way.
class GameController : public Singleton<GameController> {
public:
    // Real seconds between two timed fetches of the remote configuration.
    static constexpr double FETCH_DELAY = 600.0;

    Platform::Ref<FirebaseRemoteConfig> m_remoteConfig;
    // When the last timed fetch started, in real seconds since the start; the first frame fetches.
    double m_fetchTimestamp = -FETCH_DELAY;
    int m_nLevelNo = 0;
    bool m_bIsTutorial = false;

    // The level number counts over every play-through; bShowBanner concerns banner advertising,
    // which this game never shows.
    void OnLevelStarted(int nLevel, bool bIsTutorial, bool bShowBanner);

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    static void describeFields(Platform::FieldList<GameController>& fields);

private:
    void FetchRemoteConfigWhenDue();
};

} // namespace Backend
