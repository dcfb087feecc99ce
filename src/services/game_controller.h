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
// A level scene played on its own (the simulator, a test) gets one made by GetInstance(), with no
// remote configuration: every remotely configured value then keeps the game's own.
class GameController : public Singleton<GameController> {
public:
    Platform::Ref<FirebaseRemoteConfig> m_remoteConfig;
    int m_nLevelNo = 0;
    bool m_bIsTutorial = false;

    // The level number counts over every play-through; bShowBanner concerns banner advertising,
    // which this game never shows.
    void OnLevelStarted(int nLevel, bool bIsTutorial, bool bShowBanner);

    void onCreated() override;

    static void describeFields(Platform::FieldList<GameController>& fields);
};

} // namespace Backend
