/*
 * Keeps one UTC target as text in the settings store, with the minimum date meaning that none is
 * set. SetTime fixes the target; CheckoutTime, if called within the day that follows it, runs a
 * callback and then clears it.
 */
#include "services/analytics/timer_for_send.hpp"

#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "engine/ticks.hpp"
#include "services/analytics/invariant_date_time.hpp"

namespace OrvaneAnalytics {

std::int64_t TimerForSend::TargetDate(const purrlens::SettingsStore& store) {
    if (!store.HasKey(RetentionTargetDateTime)) return InvariantDateTime::MinValue;
    const auto text = store.GetString(RetentionTargetDateTime);
    if (const auto ticks = InvariantDateTime::Parse(text)) return *ticks;
    purrlens::Log::Warning(std::string("[IAnalytics] ") + RetentionTargetDateTime + " holds " +
                           purrlens::Log::Quote(text) + ", which is no date; read as no target");
    return InvariantDateTime::MinValue;
}

void TimerForSend::SetTargetDate(purrlens::SettingsStore& store, std::int64_t utcTicks) {
    store.SetString(RetentionTargetDateTime, InvariantDateTime::Format(utcTicks));
}

void TimerForSend::SetTime(purrlens::SettingsStore& store, std::int64_t targetUtcTicks) {
    if (TargetDate(store) == InvariantDateTime::MinValue) SetTargetDate(store, targetUtcTicks);
}

void TimerForSend::CheckoutTime(purrlens::SettingsStore& store, std::int64_t nowUtcTicks,
                                const std::function<void()>& sendIfExpired) {
    const auto target = TargetDate(store);
    if (target == InvariantDateTime::MinValue) return;
    if (target - nowUtcTicks > 0) return;
    // With a target of 10:00 on the 5th, 10:00 on the 6th still passes and a second later returns
    // here.
    if (target + purrlens::kTicksPerDay - nowUtcTicks < 0) return;
    if (sendIfExpired) sendIfExpired();
    // Cleared after the callback, so a SetTime made inside it still finds the old target and
    // changes nothing.
    SetTargetDate(store, InvariantDateTime::MinValue);
}

}  // namespace OrvaneAnalytics
