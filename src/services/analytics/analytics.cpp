/*
 * Fans each event out to the analytics back ends and keeps the counters, first-launch flag and
 * client id in the settings store. Initialize has to come first: it builds the back ends, and when
 * the last one reports ready, OnModuleInitialized sends the service's own start-up events. Send
 * completes the parameter map, checks it for absent values, hands it to the back ends and logs it.
 */
#include "services/analytics/analytics.hpp"

#include <limits>
#include <random>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/settings_store.hpp"
#include "engine/ticks.hpp"
#include "services/analytics/app_metrica_analytics.hpp"
#include "services/analytics/firebase_analytics.hpp"
#include "services/analytics/flurry_analytics.hpp"
#include "services/analytics/local_to_utc_clock.hpp"
#include "services/analytics/my_tracker_analytics.hpp"
#include "services/analytics/timer_for_send.hpp"

namespace OrvaneAnalytics {
namespace {

// A clock made here is owned by `own`, so the returned reference is good only as long as that
// pointer keeps it. In Analytics, `_ownUtcClock` must stay declared before `_utcClock`; otherwise
// it would be constructed after being filled.
const purrlens::WallClock& PickUtcClock(const purrlens::WallClock* given,
                                        std::unique_ptr<purrlens::WallClock>& own, purrlens::Engine& engine) {
    if (given) return *given;
    own = std::make_unique<LocalToUtcClock>(engine.wallClock());
    return *own;
}

}  // namespace

Analytics::Analytics(ICurrentScreen& currentScreen, ISessionManager& sessionManager, purrlens::Engine& engine,
                     const purrlens::WallClock* utcClock)
    : _currentScreen(currentScreen),
      _sessionManager(sessionManager),
      _logger(std::make_unique<AnalyticsLogger>()),
      _store(engine.store()),
      _utcClock(PickUtcClock(utcClock, _ownUtcClock, engine)),
      _eventsFolder(engine.platform().PersistentDataPath() / "analytics"),
      _moduleReady([this] { OnModuleInitialized(); }) {
    auto settings = AnalyticsSettings::Load(engine.assetsDir());
    // Does not return, so the dereference below is reached only with settings present.
    if (!settings) _logger->ThrowNotSetupException();
    _analyticsSettings = std::move(*settings);
    _logger->SetSettings(_analyticsSettings);
}

// Defined here because the header only forward-declares WallClock, and destroying the owned clock
// needs the full type.
Analytics::~Analytics() = default;

void Analytics::Initialize() {
    _modules.clear();
    // Clearing the list destroyed the Flurry module this raw pointer may have referred to.
    _flurry = nullptr;
    _modules.push_back(std::make_unique<FirebaseAnalytics>(_eventsFolder));
    auto flurry = std::make_unique<FlurryAnalytics>(_analyticsSettings.FlurryKey, *_logger, _eventsFolder);
    _flurry = flurry.get();
    _modules.push_back(std::move(flurry));
    _modules.push_back(
        std::make_unique<AppMetricaAnalytics>(_analyticsSettings.AppmetricaKey, _eventsFolder));
    _modules.push_back(std::make_unique<MyTrackerAnalytics>(_analyticsSettings.MyTrackerKey, _eventsFolder));
    // Set before the back ends start, because they can report ready from inside Initialize; the
    // last report sends events at once, and Send would drop them while this is false.
    _initialized = true;
    // Runs only after the list is complete. Firebase reports ready inside its own Initialize, and
    // with one entry in the list its first report would already match the size.
    for (auto& module : _modules) {
        // Subscribed first, or a report raised during Initialize would be missed.
        module->AddOnInitialize(_moduleReady);
        module->Initialize();
    }
}

void Analytics::OnModuleInitialized() {
    ++_initializeCounter;
    // With four back ends, reports one to three return here and the fourth carries on.
    if (_initializeCounter != static_cast<std::int32_t>(_modules.size())) return;
    for (auto& module : _modules) module->RemoveOnInitialize(_moduleReady);

    OnInitialize.Raise();

    // A missing flag reads as 1, so a fresh store counts as a first launch. The flag is cleared
    // only after the event, so IsFirstLaunch still answers true while it is being sent.
    if (_store.GetInt(FirstLaunchKey, 1) == 1) Send(FirstOpenEvent, false);
    _store.SetInt(FirstLaunchKey, 0);
    if (_sessionManager.ShouldSendSessionStart()) Send(SessionStartEvent, false);
    // The time being checked is the one Send stores along with the first-open event.
    TimerForSend::CheckoutTime(_store, _utcClock.NowTicks(), [this] { Send(RetentionEvent, false); });
}

// The event name itself is the store key, so an event must not share its name with another
// setting. The first send reads 0, stores 1 and returns 1.
std::int32_t Analytics::IncrementCounter(const std::string& eventName) {
    const auto count = _store.GetInt(eventName, 0);
    // Stops at the largest count instead of overflowing.
    _store.SetInt(eventName, count == std::numeric_limits<std::int32_t>::max() ? count : count + 1);
    return _store.GetInt(eventName, 0);
}

void Analytics::Send(const std::string& s, bool withoutBaseParameters) {
    ParameterMap parameters;
    Send(s, parameters, withoutBaseParameters);
}

// Common parameters go into the caller's own map, which still holds them afterwards. The event's
// counter has already moved when absent values are checked.
void Analytics::Send(const std::string& s, ParameterMap& parameters, bool withoutBaseParameters) {
    // An event refused here does not raise its counter either.
    if (!_initialized) {
        purrlens::Log::Warning("[IAnalytics] " + s + " was sent before Initialize; not sent");
        return;
    }
    CommonParameters(s, parameters, withoutBaseParameters);
    CheckForAbsentValues(s, parameters);
    for (auto& module : _modules) module->Send(s, parameters);
    // Sets the retention time one day ahead, whoever sent the first-open event.
    if (s == FirstOpenEvent) TimerForSend::SetTime(_store, _utcClock.NowTicks() + purrlens::kTicksPerDay);
    _logger->Log(s, parameters);
}

void Analytics::CommonParameters(const std::string& eventName, ParameterMap& parameters,
                                 bool withoutBaseParameters) {
    // Counted before the early return, so events sent without base parameters still advance their
    // counter.
    const auto count = IncrementCounter(eventName);
    if (withoutBaseParameters) return;
    const auto add = [&](const char* name, ParameterValue value) {
        // Add refuses a name already in the map, so the caller's value wins over the common one.
        if (!parameters.Add(name, std::move(value)))
            purrlens::Log::Warning("[IAnalytics] " + eventName + " already carries " + name +
                                   "; kept as given");
    };
    add("client_id", ClientId());
    add("count", count);
    add("session_number", _sessionManager.GetSessionNumber());
    const auto screen = _currentScreen.GetCurrentScreen();
    // With no current screen the value is marked absent, which CheckForAbsentValues then reports
    // with its screen hint.
    add("screen_name", screen ? ParameterValue(*screen) : ParameterValue::Absent());
}

// Collects every absent name first, so one message lists them all.
void Analytics::CheckForAbsentValues(const std::string& s, const ParameterMap& parameters) {
    std::string absent;
    bool screenName = false;
    for (const auto& [name, value] : parameters) {
        if (!value.IsAbsent()) continue;
        absent += name + "\n";
        if (name == "screen_name") screenName = true;
    }
    if (absent.empty()) return;
    std::string message =
        "Analytics can't send null parameters - you must specify next parameters of " + s + "\n\n" + absent;
    if (screenName) message += "\nMaybe, you should specify screen_name value in your ScreenManager script\n";
    _logger->ThrowException<std::invalid_argument>(message);
}

bool Analytics::IsFirstLaunch() {
    return _store.GetInt(FirstLaunchKey, 1) == 1;
}

void Analytics::SetIsFirstLaunch(bool value) {
    _store.SetInt(FirstLaunchKey, value ? 1 : 0);
}

// A stored value that fails IsClientId is replaced for good, and the installation then counts as a
// new client.
std::string Analytics::ClientId() {
    if (_store.HasKey(AnalyticsClientIdKey)) {
        auto stored = _store.GetString(AnalyticsClientIdKey);
        if (IsClientId(stored)) return stored;
        purrlens::Log::Warning(std::string("[IAnalytics] ") + AnalyticsClientIdKey +
                               " is not a client id; a new one is made");
    }
    auto id = NewClientId();
    _store.SetString(AnalyticsClientIdKey, id);
    return id;
}

std::string Analytics::NewClientId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id(32, '0');
    for (auto& c : id) c = kHex[nibble(device)];
    id[12] = '4';                               // version 4
    // Masking keeps the low two bits: a draw of 6 gives 2, and 8 + 2 picks 'a'.
    id[16] = kHex[8 + (nibble(device) & 0x3)];  // the RFC 4122 variant: 8, 9, a or b
    return id;
}

// Accepts just the form NewClientId produces: a UUID with hyphens has 36 characters and fails, and
// so do upper-case digits. The version and variant digits are not checked.
bool Analytics::IsClientId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void Analytics::SetFlurryUserProperty(const std::string& name, const std::string& value) {
    if (_flurry)
        _flurry->SetUserProperty(name, value);
    else
        purrlens::Log::Warning("[IAnalytics] Flurry user property " + name +
                               " set before Initialize; dropped");
}

}  // namespace OrvaneAnalytics
