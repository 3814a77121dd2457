/*
 * Keeps three sets of values: defaults, fetched and active. Fetch starts one request at a time,
 * Pump notices its end and parses the answer into the fetched set, and Activate moves that set
 * over the active one and saves it to the settings store. GetValue looks at active values, then
 * defaults. Callbacks are never run directly by the call that received them; they are queued and
 * run by Pump, so nothing completes unless Pump is called.
 */
#include "services/remote/sdk/remote_config_client.hpp"

#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "io/web_request.hpp"

namespace purrlens {

RemoteConfigClient::RemoteConfigClient(SettingsStore& store, Options options)
    : _store(store), _options(std::move(options)) {
    LoadCache();
}

RemoteConfigClient::~RemoteConfigClient() = default;

bool RemoteConfigClient::IsSupportedAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://") ||
           address.starts_with("file://");
}

// All or nothing: one entry that is not text rejects the whole cache, so {"a":"1","b":2} loads
// neither key.
void RemoteConfigClient::LoadCache() {
    if (!_store.HasKey(_options.cacheKey)) return;
    const auto text = _store.GetString(_options.cacheKey);
    // With exceptions off, broken text gives a discarded value, which is_object answers with
    // false.
    const auto cached = nlohmann::json::parse(text, nullptr, false);
    bool good = cached.is_object();
    if (good)
        for (const auto& [key, value] : cached.items()) good = good && value.is_string();
    if (!good) {
        Log::Warning("remote config: the kept values under " + _options.cacheKey +
                     " are unreadable; ignored");
        return;
    }
    for (const auto& [key, value] : cached.items()) _active.emplace(key, value.get<std::string>());
}

void RemoteConfigClient::SaveCache() const {
    nlohmann::json cached = nlohmann::json::object();
    for (const auto& [key, value] : _active) cached[key] = value;
    // By default dump throws on text that is not valid UTF-8; the replace handler substitutes the
    // bad bytes instead.
    _store.SetString(_options.cacheKey,
                     cached.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void RemoteConfigClient::SetDefaults(Values defaults, std::function<void()> done) {
    // Replaces the whole set; defaults from an earlier call are not merged in.
    _defaults = std::move(defaults);
    if (done) Later(std::move(done));
}

void RemoteConfigClient::Fetch(std::chrono::seconds cacheExpiration, Done done) {
    // A caller who joins a running request shares its result, and its own cacheExpiration is not
    // looked at.
    if (_request) {
        _waiting.push_back(std::move(done));
        return;
    }
    // With an expiration of 60 s and a success 20 s ago, the caller gets true without a request.
    // The steady clock keeps changes to the system time out of this.
    if (cacheExpiration.count() > 0 && _lastSuccess &&
        std::chrono::steady_clock::now() - *_lastSuccess < cacheExpiration) {
        Later([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    if (!IsSupportedAddress(_options.address)) {
        Log::Warning("remote config: \"" + _options.address +
                     "\" is not an http, https or file address; not fetched");
        Later([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    _waiting.push_back(std::move(done));
    _request = WebRequest::Get(_options.address, WebRequestOptions{_options.timeout, _options.maxBytes});
}

void RemoteConfigClient::FinishFetch() {
    // A reference into the request, so everything needed from it must be read before the reset
    // below.
    const auto& response = _request->Response();
    bool ok = false;
    if (!response.ok) {
        Log::Warning("remote config: fetch failed (" + response.error + "); the active values stay");
    } else {
        auto parsed = RemoteConfigDocument::Parse(response.body);
        if (!parsed.values) {
            Log::Warning("remote config: fetch unusable (" + parsed.error + "); the active values stay");
        } else {
            if (parsed.skipped > 0)
                Log::Warning("remote config: " + std::to_string(parsed.skipped) +
                             " entries without a text value were skipped");
            // Held apart until Activate, so getters do not change yet. A second fetch before that
            // overwrites this set.
            _fetched = std::move(parsed.values);
            _lastSuccess = std::chrono::steady_clock::now();
            ok = true;
        }
    }
    // Cleared before the callbacks run, so a Fetch made from one of them starts a new request
    // instead of joining the finished one.
    _request.reset();
    for (auto& done : _waiting)
        Later([done = std::move(done), ok] {
            if (done) done(ok);
        });
    _waiting.clear();
}

void RemoteConfigClient::Activate(Done done) {
    Later([this, done = std::move(done)] {
        // Checked when the queued work runs, not when Activate is called, so a fetch that finishes
        // in between is included.
        const bool changed = _fetched.has_value();
        if (changed) {
            // The set is replaced, not merged: a key gone from the new document falls back to its
            // default.
            _active = std::move(*_fetched);
            _fetched.reset();
            SaveCache();
        }
        if (done) done(changed);
    });
}

RemoteConfigValue RemoteConfigClient::GetValue(std::string_view key) const {
    // An active value that is empty text still counts as found and hides the default.
    if (const auto it = _active.find(key); it != _active.end())
        return {it->second, RemoteConfigValue::Source::Remote};
    if (const auto it = _defaults.find(key); it != _defaults.end())
        return {it->second, RemoteConfigValue::Source::Default};
    return {};
}

// The request is checked before the queue is run, so a fetch's callbacks run in the same Pump that
// sees it finish.
void RemoteConfigClient::Pump() {
    if (_request && _options.waitForAnswer) _request->Wait();
    if (_request && _request->Done()) FinishFetch();
    if (_completions.empty()) return;  // a steady frame: moving out an empty queue still allocates
    // Work queued while these run waits for the next frame, as a later completion would.
    auto due = std::move(_completions);
    // A moved-from deque has no guaranteed contents, so it is emptied explicitly before callbacks
    // add to it.
    _completions.clear();
    for (auto& completion : due) completion();
}

}  // namespace purrlens
