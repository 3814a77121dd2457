#pragma once

#include <string>
#include <string_view>

namespace purrlens {

class SettingsStore;

// The stored answers of the consent window and the personalised-advert choice, read with their
// validation: a value that is not one the windows write reads as the default.
class ConsentKeys final {
public:
    ConsentKeys() = delete;

    static constexpr std::string_view kAppear = "PrivacyPolicyApplyWindow.Appear";
    static constexpr std::string_view kCancel = "PrivacyPolicyApplyWindow.Cancel";
    static constexpr std::string_view kNonPerson = "PersonolizedAdsCheck.NonPersonKey";

    // True when the integer under `key` is 1; anything else (absent, 0, another number, a text) is 0.
    static bool IsSet(const SettingsStore& store, std::string_view key);
    static bool Accepted(const SettingsStore& store) { return IsSet(store, kAppear); }
    static bool Declined(const SettingsStore& store) { return IsSet(store, kCancel); }
    static bool Answered(const SettingsStore& store) { return Accepted(store) || Declined(store); }
    // "0" (personalised adverts allowed) or "1" (not allowed); any other stored text reads as "0".
    static std::string NonPersonChoice(const SettingsStore& store);
    // One log line for each of the three entries that holds a value the windows never write.
    static void ReportBadValues(const SettingsStore& store);
};

}  // namespace purrlens
