/*
 * Reads stored consent choices, gives missing or odd values a fixed reading, and warns about the
 * odd ones separately.
 */
#include "privacy/consent_keys.hpp"

#include "engine/log.hpp"
#include "engine/settings_store.hpp"

namespace purrlens {
namespace {

// Neither 0 nor 1, and not what GetInt gives for a text either.
constexpr int kNotAFlag = -0x7ead;

}  // namespace

bool ConsentKeys::IsSet(const SettingsStore& store, std::string_view key) {
    // Consent takes exactly 1: a missing key or a stored 2 reads as not given.
    return store.GetInt(key, 0) == 1;
}

std::string ConsentKeys::NonPersonChoice(const SettingsStore& store) {
    // Any text but "1" becomes "0", so callers see only these two values.
    return store.GetString(kNonPerson, "0") == "1" ? "1" : "0";
}

void ConsentKeys::ReportBadValues(const SettingsStore& store) {
    for (const auto key : {kAppear, kCancel}) {
        // A key not stored yet is normal and gets no warning.
        if (!store.HasKey(key)) continue;
        const int value = store.GetInt(key, kNotAFlag);
        if (value != 0 && value != 1)
            Log::Warning("privacy: the stored \"" + std::string(key) + "\" is not 0 or 1; read as 0");
    }
    if (store.HasKey(kNonPerson)) {
        // The default is neither valid choice, so falling back to it also leads to the warning.
        const auto choice = store.GetString(kNonPerson, "?");
        if (choice != "0" && choice != "1")
            Log::Warning("privacy: the stored \"" + std::string(kNonPerson) +
                         "\" is not \"0\" or \"1\"; personalised adverts are taken as allowed");
    }
}

}  // namespace purrlens
