#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/sdk/application_focus.h"
#include "platform/sdk/outside_services.h"
#include "progress/game_progress.h"
#include "services/firebase_analytics_service.h"
#include "services/game_controller.h"
#include "services/local_notifications_service.h"
#include "support/test_engine.h"

namespace ServicesTesting {

using Backend::GameController;
using Verkado::SavedData::GameProgress;

// A test engine on a fresh data folder, a fresh progress store and the process-wide switches of the
// services as a new process has them; the log is captured.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() { resetProcessState(); }
    ~ServicesFixture() override {
        resetProcessState();
        GameController::s_showPrivacyWindow = nullptr;
    }

    // The stand-ins' settings, written before anything reads them.
    void writeSettings(const nlohmann::json& settings) {
        ASSERT_TRUE(
            t.engine().dataFolder().writeAtomic(Platform::ServicesSettings::fileName, settings.dump()).ok());
    }

    // The hub as the boot scene has it, which settles the privacy question before its services start.
    GameController* bootHub() {
        Platform::SceneObject& host = t.world().createObject("GameController");
        host.setActive(false);
        GameController* hub = host.addComponent<GameController>();
        hub->m_bAskForPrivacy = true;
        host.setActive(true);
        return hub;
    }

    // The analytics file as "service event" lines.
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> events;
        for (const nlohmann::json& line : analyticsLines()) {
            events.push_back(line["service"].get<std::string>() + " " + line["event"].get<std::string>());
        }
        return events;
    }
    std::vector<nlohmann::json> analyticsLines() const {
        std::vector<nlohmann::json> lines;
        auto text = t.engine().dataFolder().read("analytics.jsonl");
        if (!text) {
            return lines;
        }
        std::size_t start = 0;
        while (start < text.value().size()) {
            const std::size_t end = text.value().find('\n', start);
            lines.push_back(nlohmann::json::parse(text.value().substr(start, end - start)));
            start = end == std::string::npos ? text.value().size() : end + 1;
        }
        return lines;
    }

    // Where each of the texts first shows in the log, in the log's order; -1 for one that never does.
    int logPosition(const std::string& text) const {
        for (std::size_t i = 0; i < log.lines().size(); ++i) {
            if (log.lines()[i].text.find(text) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    Platform::LogCapture log;
    Testing::TestEngine t;

private:
    static void resetProcessState() {
        GameProgress::Unload();
        Backend::FirebaseAnalyticsService::m_bFirebaseAnalyticsError = false;
        Platform::ApplicationFocus::report(false);
        GameController::s_unixSeconds = nullptr;
        Backend::LocalNotificationsService::s_localTime = nullptr;
    }
};

// Remembers every answer a requester heard.
struct HeardAnswers {
    std::vector<bool> answers;
    GameController::RewardCallback callback() {
        return [this](bool watched) { answers.push_back(watched); };
    }
};

} // namespace ServicesTesting
