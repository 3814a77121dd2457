#include "services/ads/location_definer.hpp"

#include <re2/re2.h>

#include "engine/log.hpp"

namespace OrvaneAds::Scripts::Additional {

namespace {

// The page's language assignment; the dot stands for any character but a line end, as in
// ECMAScript. RE2 matches in time linear in the page's length, whatever the page holds.
const re2::RE2& Expression() {
    static const re2::RE2 expression = [] {
        re2::RE2::Options options;
        options.set_encoding(re2::RE2::Options::EncodingLatin1);  // bytes, as the page may be any text
        options.set_log_errors(false);
        return re2::RE2("(google[^\\n\\r]kHL='[a-zA-Z]+-?[a-zA-Z]*')", options);
    }();
    return expression;
}

void RemoveAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

std::string LocationDefiner::ExtractCode(std::string_view body) {
    re2::StringPiece match;
    if (!re2::RE2::PartialMatch(re2::StringPiece(body.data(), body.size()), Expression(), &match)) return {};
    std::string code(match.data(), match.size());
    RemoveAll(code, "google.kHL='");
    RemoveAll(code, "'");
    return code;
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
