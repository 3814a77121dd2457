#pragma once

#include <atomic>
#include <string>

#include "io/web_request.hpp"

// The desktop's web requests through libcurl, as one table. They live in a module of their own,
// opened by the first request on its worker thread, so libcurl and the libraries behind it (TLS,
// Kerberos, LDAP, SSH) load there rather than before the first window. Module and caller are the
// same build: the version says so.
struct PurrlensNetworkCalls {
    int version;
    // One GET driven to its end, or until *cancel turns true (null: never).
    purrlens::WebResponse (*fetch)(const std::string& url, const purrlens::WebRequestOptions& options,
                                   const std::atomic<bool>* cancel);
};

extern "C" {
// The table, or null when `version` is not the one this build of the module has.
const PurrlensNetworkCalls* purrlens_network_calls(int version);
}

namespace purrlens {
inline constexpr int kNetworkCallsVersion = 1;
inline constexpr const char* kNetworkEntry = "purrlens_network_calls";
inline constexpr const char* kNetworkModule = "purrlens-network.so";
}  // namespace purrlens
