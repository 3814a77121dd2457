#pragma once

#include <string>

#include "services/analytics/sdk/flurry_messaging_listener.hpp"

namespace OrvaneAnalytics {

// Writes the Flurry client's push-messaging callbacks to the engine log; the app handles none.
class MyMessagingListener final : public purrlens::FlurryMessagingListener {
public:
    bool OnNotificationReceived(const Message& message) override;
    bool OnNotificationClicked(const Message& message) override;
    void OnNotificationCancelled(const Message& message) override;
    void OnTokenRefresh(const std::string& token) override;
    void OnNonFlurryNotificationReceived() override;
};

}  // namespace OrvaneAnalytics
