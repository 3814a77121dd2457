#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace purrlens {

// Opens web addresses with the desktop's opener. The address travels as one argument of an
// argument vector, never through a shell, and only http and https addresses are passed on.
class UrlOpener final {
public:
    explicit UrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // An absolute http(s) address with a host and no spaces or control characters.
    static bool IsOpenable(const std::string& url);
    // The opener's argument vector for the address; empty when it is refused.
    std::optional<std::vector<std::string>> Arguments(const std::string& url) const;
    // Starts the opener without waiting for it; false (and a log line) when refused or not started.
    bool Open(const std::string& url);
    // Collects openers that have finished, logging and counting a failed one. Never waits.
    void Reap();
    std::size_t Running() const { return _children.size(); }
    // How many collected openers failed since the last call.
    std::size_t TakeFailures() { return std::exchange(_failures, 0); }

private:
    std::string _program;
    std::vector<pid_t> _children;
    std::size_t _failures = 0;
};

}  // namespace purrlens
