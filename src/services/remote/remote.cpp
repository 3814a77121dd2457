/*
 * Connects the game to a remote configuration client and answers which placement variant and
 * privacy text apply. The constructor must load the settings first, because the variable names,
 * address and limits all come from them; it then registers defaults and hooks the client's Pump to
 * the frame loop. Initialize starts a fetch, whose completion queues an activation, which in turn
 * logs the values and raises OnFetch. Getters read the client afresh on every call, so they answer
 * with kept or default values until an activation lands. A switcher counter of 0 overrides the
 * remote answer in the placement and feature checks.
 */
#include "services/remote/remote.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "services/interfaces/remote_task_source.hpp"
#include "services/remote/remote_switcher.hpp"
#include "services/remote/sdk/remote_config_client.hpp"

namespace OrvaneRemote {

using Scripts::Data::PlacementType;
using Scripts::Data::PlacementTypeNames;

Remote::Remote(purrlens::Engine& engine, bool waitForFetch)
    : _remoteLogger(std::make_unique<RemoteLogger>()), _engine(engine) {
    auto& object = engine.CreateObject(RemoteSwitcherObjectName);
    // The services outlive every scene, so the switch they read must too.
    engine.DontDestroyOnLoad(object);
    _remoteSwitcher = &engine.AddBehaviour<RemoteSwitcher>(object);

    auto settings = RemoteSettings::Load(engine.assetsDir());
    if (!settings) {
        // The object was just marked to survive scene changes, so it has to be removed by hand
        // before the throw; no scene change would clear it.
        engine.Destroy(object);
        _remoteLogger->ThrowNotSetupException();
    }
    _remoteSettings = std::move(*settings);
    _remoteLogger->SetSettings(_remoteSettings);

    _placementVariable = PlacementKey(_remoteSettings.ProjectNameForVariable, engine.platform().AppVersion());
    _remoteLogger->LogWithoutFormat("InitializeAbVariable " + _placementVariable);
    _privacy = _remoteSettings.PrivacyPolicyVariable;

    // The time-out setting is in seconds and is rounded to whole milliseconds, so 2.5 becomes
    // 2500.
    _client = std::make_unique<purrlens::RemoteConfigClient>(
        engine.store(),
        purrlens::RemoteConfigClient::Options{
            .address = _remoteSettings.ResolveAddress(engine.assetsDir()),
            .timeout = std::chrono::milliseconds(std::llround(_remoteSettings.FetchTimeoutSeconds * 1000)),
            .maxBytes = _remoteSettings.MaxDocumentBytes,
            .waitForAnswer = waitForFetch,
        });
    _client->SetDefaults({{_placementVariable, "default"}, {_privacy, DefaultPrivacyText}});
    // The hook captures this and uses _client. The handle is the last member declared, so it is
    // destroyed before the client.
    _pump = engine.AddFrameHook([this] { _client->Pump(); });
}

// Defined here because the unique_ptr needs the complete client type, which the header only
// forward-declares.
Remote::~Remote() = default;

std::string Remote::PlacementKey(std::string_view project, std::string_view version) {
    std::string key = "AB_" + std::string(project) + "_v" + std::string(version);
    // Only the tail that holds the version is rewritten, so dots in the project name stay:
    // "my.app" and "1.2.0" give "AB_my.app_v1_2_0".
    std::replace(key.begin() + static_cast<std::ptrdiff_t>(key.size() - version.size()), key.end(), '.', '_');
    return key;
}

// The task completes whether the fetch worked or not, and also when starting it throws. It
// completes in the Pump that delivers the fetch, while the activation queued there runs in the
// next one, so code that needs the new values should listen to OnFetch.
RemoteTask Remote::Initialize() {
    RemoteTaskSource source;
    try {
        _remoteLogger->LogWithoutFormat("Fetching data...");
        // Zero seconds skips the client's freshness check, so an earlier success never stands in
        // for a new request. The result flag is ignored: activation and OnFetch follow a failed
        // fetch too.
        _client->Fetch(std::chrono::seconds(0), [this, source](bool) mutable {
            try {
                _client->Activate([this](bool) { OnActivated(); });
            } catch (const std::exception& e) {
                purrlens::Log::Error(std::string("[IRemote] activation failed: ") + e.what());
            }
            source.SetCompleted();
        });
    } catch (const std::exception& e) {
        purrlens::Log::Error(std::string("[IRemote] fetch failed: ") + e.what());
        source.SetCompleted();
    }
    return source.Task();
}

void Remote::OnActivated() {
    // Runs inside Pump, where an escaping exception would discard the completions still waiting in
    // that call's local queue.
    try {
        _remoteLogger->LogWithoutFormat("Remote Fetched! " +
                                        _client->GetValue(_placementVariable).AsString());
        _remoteLogger->LogWithoutFormat("Remote Fetched! " + _client->GetValue(_privacy).AsString());
        OnFetch.Raise();
    } catch (const std::exception& e) {
        // What a listener raises stays with the fetch, as it would in the fetch's own task.
        purrlens::Log::Error(std::string("[IRemote] a fetch listener failed: ") + e.what());
    }
}

PlacementType Remote::ParsePlacementType(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Names are tried before numbers. The size check comes first because std::equal reads as many
    // characters of the text as the name has.
    for (const auto& [member, name] : PlacementTypeNames) {
        if (name.size() == text.size() &&
            std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return member;
    }
    // from_chars does not accept a leading plus sign, so it is dropped here and "+2" reads as 2.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text and belong to a member; "2x" or an overflowing number
    // ends at default_.
    if (!text.empty() && error == std::errc{} && end == text.data() + text.size())
        for (const auto& [member, name] : PlacementTypeNames)
            if (static_cast<long long>(member) == number) return member;
    return PlacementType::default_;
}

PlacementType Remote::GetPlacementType() {
    const auto parsed = ParsePlacementType(_client->GetValue(_placementVariable).AsString());
    return _remoteSwitcher->TestModeCounter() == 0 ? PlacementType::test : parsed;
}

std::string Remote::GetPrivacyText() {
    return _client->GetValue(_privacy).AsString();
}

bool Remote::ShouldEnableFeatureTest() {
    if (_remoteSwitcher->TestModeCounter() == 0) return true;
    const auto type = GetPlacementType();
    return type == PlacementType::test || type == PlacementType::test_win;
}

bool Remote::ShouldEnableFeatureTest2() {
    // This early return is needed: at counter 0 GetPlacementType answers test, which the
    // comparison below would turn into false.
    if (_remoteSwitcher->TestModeCounter() == 0) return true;
    const auto type = GetPlacementType();
    return type == PlacementType::test2 || type == PlacementType::test2_win;
}

}  // namespace OrvaneRemote
