#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/remote/sdk/remote_config_document.hpp"
#include "services/remote/sdk/remote_config_value.hpp"

namespace purrlens {

class SettingsStore;
class WebRequest;

// Stand-in for the remote-config client: defaults, a fetch of the remote document from an http,
// https or file address with a whole-request time-out and a size cap, activation, and typed
// getters. The network runs on a worker thread; every completion is delivered by Pump on the
// frame loop. Activated values are kept in the settings store, so a start without network answers
// with the values of the last good fetch.
class RemoteConfigClient final {
public:
    struct Options {
        std::string address;
        std::chrono::milliseconds timeout{5000};
        std::size_t maxBytes = 64 * 1024;
        // Where activated values are kept between runs.
        std::string cacheKey = "RemoteConfig.ActiveValues";
        // A running fetch is waited for before the next frame (scripted runs), so it ends on the
        // same frame however busy the machine is.
        bool waitForAnswer = false;
    };
    using Values = RemoteConfigDocument::Values;
    using Done = std::function<void(bool ok)>;

    RemoteConfigClient(SettingsStore& store, Options options);
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    void SetDefaults(Values defaults, std::function<void()> done = {});
    // Fetches unless a fetch succeeded less than `cacheExpiration` ago. `done` runs on a later
    // Pump whether the fetch worked or not; a fetch already running takes the new caller along.
    void Fetch(std::chrono::seconds cacheExpiration, Done done);
    // Makes the last fetched values the active ones; false when nothing new was fetched.
    void Activate(Done done);
    // The active value, else the default, else the empty text.
    RemoteConfigValue GetValue(std::string_view key) const;

    // Delivers what has finished since the last call. Call once per frame on the frame loop.
    void Pump();

    bool FetchInProgress() const { return _request != nullptr; }
    const Values& ActiveValues() const { return _active; }

    // True for the address forms the client can fetch.
    static bool IsSupportedAddress(std::string_view address);

private:
    void LoadCache();
    void SaveCache() const;
    void FinishFetch();
    void Later(std::function<void()> completion) { _completions.push_back(std::move(completion)); }

    SettingsStore& _store;
    Options _options;
    Values _defaults;
    Values _active;
    std::optional<Values> _fetched;
    std::unique_ptr<WebRequest> _request;
    std::vector<Done> _waiting;  // callers of the running fetch
    std::optional<std::chrono::steady_clock::time_point> _lastSuccess;
    std::deque<std::function<void()>> _completions;
};

}  // namespace purrlens
