/*
 * Boils a running campaign down to one JSON entry per level. The run loop calls afterFrame after
 * each frame; it compares the level controller's object with the one remembered in attempt_, and a
 * different object means a new attempt, which continues the open entry or, in another scene,
 * closes it. close turns the entry's start values into differences, and finish closes what is
 * still open.
 */
#include "app/common/campaign_record.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "progress/game_progress.h"
#include "progress/scene_loader.h"
#include "simulation/game_manager.h"

namespace App {
namespace {

using Verkado::GameManager;
using Verkado::SavedData::GameProgress;
} // namespace

void CampaignRecord::afterFrame(double gameSeconds) {
    const GameManager* level = GameManager::Instance();
    if (level == nullptr) {
        return;
    }
    if (attempt_.get() != &level->object()) {
        // A new attempt: at the next level, or the same one again.
        const int sceneIndex = Verkado::SceneLoader::CurrentSceneIndex();
        if (open_ && open_->sceneIndex != sceneIndex) {
            close(gameSeconds);
        }
        // Once the last wanted level is closed, open_ stays empty, so the frames after it must
        // return here before anything below uses it.
        if (done()) {
            return;
        }
        if (!open_) {
            open_ = Entry{.sceneIndex = sceneIndex,
                          .scene = level->object().scene() != nullptr ? level->object().scene()->name() : "",
                          .coinsAtStart = GameProgress::GetCoinsAvailable(),
                          .startSeconds = gameSeconds};
        }
        // The past attempt's revives join the sum before attemptRevives is overwritten with the
        // new attempt's count: 2 revives, then 1 after a restart, make close write 2 + 1 = 3.
        open_->revives += open_->attemptRevives;
        open_->attemptRevives = 0;
        attempt_ = Platform::ObjectRef(&level->object());
        attemptLost_ = false;
    }
    // Each loss is one crash: a revive clears the count, and crashes after the end are not counted.
    const bool lost = level->Result() == GameManager::LevelResult::Lost;
    // Only the change to lost counts, so a level that stays lost for 100 frames adds one crash.
    if (lost && !attemptLost_) {
        ++open_->crashes;
    }
    attemptLost_ = lost;
    open_->result = GameManager::ResultName(level->Result());
    open_->score = level->CurrentScore();
    open_->needed = level->NeededCars();
    open_->attemptRevives = level->Revives();
}

void CampaignRecord::close(double gameSeconds) {
    const Entry& entry = *open_;
    levels_.push_back({{"scene", entry.scene},
                       {"result", entry.result},
                       {"score", entry.score},
                       {"needed", entry.needed},
                       {"crashes", entry.crashes},
                       {"revives", entry.revives + entry.attemptRevives},
                       {"coins_won", GameProgress::GetCoinsAvailable() - entry.coinsAtStart},
                       {"game_seconds", gameSeconds - entry.startSeconds}});
    open_.reset();
}

nlohmann::ordered_json CampaignRecord::finish(double gameSeconds) {
    if (open_) {
        close(gameSeconds);
    }
    return levels_;
}

} // namespace App
