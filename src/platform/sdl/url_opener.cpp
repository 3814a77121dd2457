/*
 * Checks a web address and hands it to an opener program in a child process, or to the page in an
 * Emscripten build. Open gets its argument vector from Arguments, which refuses whatever
 * IsOpenable rejects, and records the child's pid in _children. Reap later collects finished
 * children and counts failures. Open and the destructor call it as well, but it never blocks, so a
 * child still running at destruction is not waited for.
 */
#include "platform/sdl/url_opener.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/log.hpp"

extern char** environ;

namespace purrlens {
namespace {

constexpr std::size_t kMaxUrlLength = 4096;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string Shown(const std::string& url) {
    return url.size() > 200 ? url.substr(0, 200) + "..." : url;
}

}  // namespace

UrlOpener::~UrlOpener() {
    Reap();
}

bool UrlOpener::IsOpenable(const std::string& url) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() > kMaxUrlLength || hostStart >= url.size()) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Compared unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would count
        // as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::optional<std::vector<std::string>> UrlOpener::Arguments(const std::string& url) const {
    if (!IsOpenable(url)) return std::nullopt;
    return std::vector<std::string>{_program, url};
}

bool UrlOpener::Open(const std::string& url) {
    Reap();
    const auto args = Arguments(url);
    if (!args) {
        Log::Warning("refused to open \"" + Shown(url) + "\": only http and https addresses are opened");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page opens it in a new tab, which gets no hold on ours.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    Log::Info("opening \"" + Shown(url) + "\" in a new tab");
    return true;
#endif
    std::vector<char*> argv;
    // argv only points into the strings of args, so args must outlive the spawn call.
    for (const auto& a : *args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The opener must not write into our standard output: the script driver answers there.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The error number is the return value, not errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("could not start " + _program + " to open \"" + Shown(url) +
                   "\": " + std::strerror(error));
        return false;
    }
    _children.push_back(pid);
    Log::Info("opening \"" + Shown(url) + "\" with " + _program);
    return true;
}

void UrlOpener::Reap() {
    std::erase_if(_children, [this](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0) return false;
        // status is filled in only when waitpid returns this pid. Death by a signal counts as a
        // failure too. The logged status is the raw wait value: on Linux, exit code 3 shows as
        // 768.
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Log::Warning(_program + " reported a failure opening an address (status " +
                         std::to_string(status) + ")");
            ++_failures;
        }
        return true;  // finished, or no longer ours to wait for
    });
}

}  // namespace purrlens
