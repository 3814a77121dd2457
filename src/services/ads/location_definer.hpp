#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/routine.hpp"
#include "io/web_request.hpp"

namespace OrvaneAds::Scripts::Additional {

// Where and how long to ask for the country code.
struct LocationOptions {
    std::string url;  // empty: no request, the answer is "default"
    std::chrono::milliseconds timeout{5000};
    // The page is outside input: a longer body fails the request.
    std::size_t maxBytes = 2u << 20;
    // Sends the request; empty: a real GET (WebRequest::Get).
    purrlens::WebRequestSender send = nullptr;
};

// Fetches a search engine's home page once and reads the interface-language code it was served
// in; "default" when the request fails. Lives on its own screen object.
class LocationDefiner final : public purrlens::Behaviour {
public:
    static constexpr int WebRequestTimeout = 5;  // seconds

    void Launch(std::function<void(const std::string&)> onComplete, LocationOptions options);

    // The first google.kHL='xx' assignment's value (the dot standing for any character but a line
    // end), or "". Linear in the body's length.
    static std::string ExtractCode(std::string_view body);

private:
    purrlens::Routine Request();

    std::function<void(const std::string&)> _onComplete;
    LocationOptions _options;
    std::unique_ptr<purrlens::WebRequest> _request;
};

}  // namespace OrvaneAds::Scripts::Additional
