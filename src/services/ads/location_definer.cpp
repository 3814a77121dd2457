#include "services/ads/location_definer.hpp"

#include "engine/log.hpp"

namespace OrvaneAds::Scripts::Additional {

namespace {

void RemoveAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

// The page's language assignment, google[^\n\r]kHL='[a-zA-Z]+-?[a-zA-Z]*', found by a scan that
// reads each byte a bounded number of times: a candidate's letters end at a quote, so no two
// candidates share them, and the time stays linear in the page's length whatever it holds.
std::string LocationDefiner::ExtractCode(std::string_view body) {
    constexpr std::string_view head = "google";
    constexpr std::string_view tail = "kHL='";
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (auto at = body.find(head); at != std::string_view::npos; at = body.find(head, at + 1)) {
        std::size_t i = at + head.size();
        if (i >= body.size() || body[i] == '\n' || body[i] == '\r') continue;
        if (body.substr(i + 1, tail.size()) != tail) continue;
        const std::size_t codeStart = i + 1 + tail.size();
        std::size_t j = codeStart;
        while (j < body.size() && isLetter(body[j])) ++j;
        if (j == codeStart) continue;
        if (j < body.size() && body[j] == '-') {
            ++j;
            while (j < body.size() && isLetter(body[j])) ++j;
        }
        if (j < body.size() && body[j] == '\'') {
            std::string code(body.substr(at, j + 1 - at));
            RemoveAll(code, "google.kHL='");
            RemoveAll(code, "'");
            return code;
        }
    }
    return {};
}

void LocationDefiner::Launch(std::function<void(const std::string&)> onComplete, LocationOptions options) {
    _onComplete = std::move(onComplete);
    _options = std::move(options);
    StartRoutine(Request());
}

purrlens::Routine LocationDefiner::Request() {
    std::string answer = "default";
    if (_options.url.empty()) {
        purrlens::Log::Warning("[Location] no address to ask for the country code");
    } else {
        // The page is read on the request's own thread: only the code comes back to the frame loop.
        const purrlens::WebRequestSender send = _options.send ? _options.send : purrlens::WebRequest::Get;
        _request = send(_options.url, {_options.timeout, _options.maxBytes},
                        [](const std::string& body) { return ExtractCode(body); });
        purrlens::WaitUntil answered{[this] { return _request->Done(); }};
        co_await answered;
        const auto& response = _request->Response();
        if (response.ok) {
            answer = response.body;
        } else {
            purrlens::Log::Info("[Location] request failed: " + response.error);
        }
        _request.reset();
    }
    if (_onComplete) _onComplete(answer);
}

}  // namespace OrvaneAds::Scripts::Additional
