#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/refs.h"

namespace App {

// Follows a campaign frame by frame and writes down each level it played:
//   {"scene", "result", "score", "needed", "crashes", "revives", "coins_won", "game_seconds"}
// A level's entry spans every attempt at it (restarts and revives included) and closes when another
// scene replaces it, or when the campaign stops; its result, score and needed are those of the last
// attempt, its crashes and revives the sum over all attempts, its coins what the progress gained.
class CampaignRecord {
public:
    explicit CampaignRecord(int levels) : levelsWanted_(levels) {}

    void afterFrame(double gameSeconds);
    // Every level wanted was played and left.
    bool done() const { return levels_.size() >= static_cast<std::size_t>(levelsWanted_); }
    // Closes the level still open (a campaign stopped by its time limit) and answers the entries.
    nlohmann::ordered_json finish(double gameSeconds);

private:
    struct Entry {
        int sceneIndex = -1;
        std::string scene;
        std::string result = "running";
        int score = 0;
        int needed = 0;
        int crashes = 0;
        int revives = 0; // of the attempts before the current one
        int attemptRevives = 0;
        std::int64_t coinsAtStart = 0;
        double startSeconds = 0.0;
    };

    void close(double gameSeconds);

    int levelsWanted_;
    nlohmann::ordered_json levels_ = nlohmann::ordered_json::array();
    std::optional<Entry> open_;
    Platform::ObjectRef attempt_; // the level controller's object of the current attempt
    bool attemptLost_ = false;
};

} // namespace App
