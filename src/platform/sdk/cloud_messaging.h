#pragma once

#include <functional>
#include <string>

#include "platform/core/result.h"

namespace Platform {

// The push-message platform: a registration token for this install, and the messages sent to it.
class CloudMessaging {
public:
    struct Message {
        std::string sender;
    };
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const Message& message)>;

    virtual ~CloudMessaging() = default;
    // From now on the token and every message go to the handlers, possibly on the platform's own
    // thread; the platform's error when it refuses.
    virtual Status subscribe(TokenHandler onToken, MessageHandler onMessage) = 0;
};

// A desktop has no push service: subscribing succeeds and nothing ever arrives.
class NoCloudMessaging final : public CloudMessaging {
public:
    Status subscribe(TokenHandler, MessageHandler) override { return Status::success(); }
};

} // namespace Platform
