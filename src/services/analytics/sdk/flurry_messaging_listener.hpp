#pragma once

#include <string>

namespace purrlens {

// Push-messaging callbacks of the Flurry client. Our stand-in receives no pushes, so only tests
// call these.
class FlurryMessagingListener {
public:
    struct Message {
        std::string title;
        std::string body;
    };

    virtual ~FlurryMessagingListener() = default;

    // True when the app handled the notification itself.
    virtual bool OnNotificationReceived(const Message& message) = 0;
    virtual bool OnNotificationClicked(const Message& message) = 0;
    virtual void OnNotificationCancelled(const Message& message) = 0;
    virtual void OnTokenRefresh(const std::string& token) = 0;
    virtual void OnNonFlurryNotificationReceived() = 0;

protected:
    FlurryMessagingListener() = default;
    FlurryMessagingListener(const FlurryMessagingListener&) = default;
    FlurryMessagingListener& operator=(const FlurryMessagingListener&) = default;
};

}  // namespace purrlens
