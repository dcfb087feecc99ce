#pragma once

#include <memory>
#include <vector>

#include "services/ads_service.h"

namespace Backend {

// The advertising fan-out: drives its services, in priority order, as one. A show request goes to the
// first service with a video ready; every service's notifications come out as the fan-out's own.
class MainAdsService : public IAdsService {
public:
    explicit MainAdsService(std::vector<std::unique_ptr<IAdsService>> services);

    void Initialize(const std::vector<std::string>& parameters, bool bUserConsent) override;
    bool ShowRewardedVideo() override;
    void HideRewardedVideo() override;
    bool isRewardedVideoReady() const override;

private:
    std::vector<std::unique_ptr<IAdsService>> m_services;
};

} // namespace Backend
