/*
 * Logs each messaging callback at Info level and does nothing else with it. The callbacks share no
 * state and need no order, and the two that return a bool answer false.
 */
#include "services/analytics/my_messaging_listener.hpp"

#include "engine/log.hpp"

namespace OrvaneAnalytics {

bool MyMessagingListener::OnNotificationReceived(const Message& message) {
    purrlens::Log::Info("Flurry Messaging Notification Received: " + message.title);
    // False tells the caller that the message was not handled here; the click callback answers the
    // same way.
    return false;
}

bool MyMessagingListener::OnNotificationClicked(const Message& message) {
    purrlens::Log::Info("Flurry Messaging Notification Clicked: " + message.title);
    return false;
}

void MyMessagingListener::OnNotificationCancelled(const Message& message) {
    purrlens::Log::Info("Flurry Messaging Notification Cancelled: " + message.title);
}

void MyMessagingListener::OnTokenRefresh(const std::string& token) {
    purrlens::Log::Info("Flurry Messaging Token Refresh: " + token);
}

void MyMessagingListener::OnNonFlurryNotificationReceived() {
    purrlens::Log::Info("Flurry Messaging Non-Flurry Notification.");
}

}  // namespace OrvaneAnalytics
