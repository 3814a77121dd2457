/*
 * Forwards a web fetch to the calls opened from a game module, or turns a failed open into a
 * response that carries the reason.
 */
#include "io/game_module.hpp"
#include "io/network_calls.hpp"

namespace purrlens {
namespace {

struct NetworkModule {
    const PurrlensNetworkCalls* calls = nullptr;
    std::string error;  // why there are no calls
};

const NetworkModule& OpenNetworkModule() {
    // The initialiser runs once per process, so a failed open is kept too: later fetches report
    // the same reason and do not try again.
    static const NetworkModule module = [] {
        NetworkModule opened;
        opened.calls = OpenGameModuleCalls<PurrlensNetworkCalls>(kNetworkModule, kNetworkEntry,
                                                                 kNetworkCallsVersion, opened.error);
        return opened;
    }();
    return module;
}

}  // namespace

WebResponse WebRequest::Fetch(const std::string& url, const WebRequestOptions& options,
                              const std::atomic<bool>* cancel) {
    const NetworkModule& module = OpenNetworkModule();
    if (module.calls) return module.calls->fetch(url, options, cancel);
    WebResponse response;
    response.error = "no network: cannot open the network module (" + module.error + ")";
    return response;
}

}  // namespace purrlens
