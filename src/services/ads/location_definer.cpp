#include "services/ads/location_definer.hpp"

#include <regex>

#include "engine/log.hpp"

namespace OrvaneAds::Scripts::Additional {

namespace {

constexpr std::string_view Pattern = "google.kHL='[a-zA-Z]+-?[a-zA-Z]*'";
// "google" + any one character + "kHL='": where a match of Pattern can begin.
constexpr std::size_t PrefixLength = 12;
// libstdc++'s std::regex recurses once per character matched (about 10 000 characters fill an
// 8 MB stack in a sanitizer build), so it only ever sees a window this long, never the page.
// Every candidate whose match fits the window gets exactly the expression's answer; one with a
// longer letters run (no language code is) is passed over.
constexpr std::size_t Window = 2048;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ECMAScript's dot matches anything but a line terminator.
bool IsDotChar(char c) {
    return c != '\n' && c != '\r';
}

void RemoveAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

std::string LocationDefiner::ExtractCode(std::string_view body) {
    static const std::regex expression{std::string(Pattern), std::regex::ECMAScript};
    for (std::size_t at = body.find("google"); at != std::string_view::npos;
         at = body.find("google", at + 1)) {
        if (body.size() - at < PrefixLength + 2 || !IsDotChar(body[at + 6]) ||
            body.substr(at + 7, 5) != "kHL='")
            continue;
        // The match at this start, if any, ends within the letters run that follows; a run longer
        // than the window is no language code and is passed over.
        std::size_t end = at + PrefixLength;
        while (end < body.size() && (IsLetter(body[end]) || body[end] == '-')) ++end;
        if (end - at + 1 > Window) continue;
        const std::string window(body.substr(at, std::min(Window, body.size() - at)));
        std::smatch match;
        if (!std::regex_search(window, match, expression, std::regex_constants::match_continuous)) continue;
        std::string code = match.str();
        RemoveAll(code, "google.kHL='");
        RemoveAll(code, "'");
        return code;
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
        _request = purrlens::WebRequest::Get(_options.url, {_options.timeout, _options.maxBytes});
        purrlens::WaitUntil answered{[this] { return _request->Done(); }};
        co_await answered;
        const auto& response = _request->Response();
        if (response.ok) {
            answer = ExtractCode(response.body);
        } else {
            purrlens::Log::Info("[Location] request failed: " + response.error);
        }
        _request.reset();
    }
    if (_onComplete) _onComplete(answer);
}

}  // namespace OrvaneAds::Scripts::Additional
