#pragma once

#include <cstdint>
#include <functional>

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAnalytics {

// The day-one retention target: a UTC moment in the store; the window is the 24 hours from it.
// Stateless: every operation works on the store it is given.
class TimerForSend final {
public:
    static constexpr const char* RetentionTargetDateTime = "Retention.TargetDateTime";

    TimerForSend() = delete;

    // The stored target in UTC ticks; absent (or unreadable, with one log line) gives the minimum.
    static std::int64_t TargetDate(const purrlens::SettingsStore& store);
    static void SetTargetDate(purrlens::SettingsStore& store, std::int64_t utcTicks);

    // Stores the target only while none is set, so the first call fixes it.
    static void SetTime(purrlens::SettingsStore& store, std::int64_t targetUtcTicks);
    // Inside the window [target, target + 24 h]: calls sendIfExpired (when given) and clears the
    // target. Before it nothing happens; after it the target stays, so nothing is ever sent.
    static void CheckoutTime(purrlens::SettingsStore& store, std::int64_t nowUtcTicks,
                             const std::function<void()>& sendIfExpired);
};

}  // namespace OrvaneAnalytics
