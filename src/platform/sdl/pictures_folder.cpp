/*
 * Finds the folder for saved pictures and picks an unused file name in it. Resolve works only on
 * the Environment it is given, apart from reading the user-dirs file, so FromProcess is the one
 * place that reads process variables. FreeName creates nothing: two calls without a copy in
 * between return the same name.
 */
#include "platform/sdl/pictures_folder.hpp"

#include <cstdlib>
#include <fstream>

namespace purrlens {
namespace {

std::string Env(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null;
    // unset and empty therefore look the same to Resolve.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// user-dirs.dirs holds shell-style lines: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<std::string> FromUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        // Comments and other keys are skipped; the first line with this key decides, even when its
        // value is then rejected.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/me", "$HOME/Pics" becomes "/home/me/Pics"; 5 is the length of "$HOME".
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return std::nullopt;
            value = home + value.substr(5);
        }
        if (value.empty() || value.front() != '/') return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

PicturesFolder::Environment PicturesFolder::FromProcess() {
    return {Env("XDG_PICTURES_DIR"), Env("XDG_CONFIG_HOME"), Env("HOME")};
}

std::optional<std::filesystem::path> PicturesFolder::Resolve(const Environment& env) {
    // Only absolute paths count; a relative one would depend on the working directory, so the
    // search goes on to the next source.
    if (!env.xdgPicturesDir.empty() && env.xdgPicturesDir.front() == '/') return env.xdgPicturesDir;
    std::filesystem::path config;
    if (!env.xdgConfigHome.empty() && env.xdgConfigHome.front() == '/')
        config = env.xdgConfigHome;
    else if (!env.home.empty())
        config = std::filesystem::path(env.home) / ".config";
    if (!config.empty())
        if (auto found = FromUserDirs(config / "user-dirs.dirs", env.home))
            return std::filesystem::path(*found);
    if (env.home.empty()) return std::nullopt;
    return std::filesystem::path(env.home) / "Pictures";
}

std::filesystem::path PicturesFolder::FreeName(const std::filesystem::path& folder,
                                               const std::filesystem::path& source) {
    const std::string stem = source.stem().empty() ? "picture" : source.stem().string();
    const std::string extension = source.has_extension() ? source.extension().string() : ".png";
    std::filesystem::path candidate = folder / (stem + extension);
    std::error_code ec;
    // Numbering starts at 2 because the plain name counts as the first. The error_code overload
    // keeps a file system error from throwing.
    for (int n = 2; std::filesystem::exists(candidate, ec) && n < 10000; ++n)
        candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    return candidate;
}

}  // namespace purrlens
