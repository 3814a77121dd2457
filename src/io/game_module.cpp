/*
 * Takes the running binary's folder from /proc/self/exe and tries a shared library in each folder
 * listed in kGameModuleFolders. A failed dlopen adds its reason to the error and moves on, while a
 * library without the entry ends the search.
 */
#include "io/game_module.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

namespace purrlens {
namespace {

std::filesystem::path ExecutableFolder() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length has to come from n.
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

}  // namespace

void* OpenGameModule(const std::string& file, const char* entry, std::string& error) {
    const std::filesystem::path here = ExecutableFolder();
    error.clear();
    for (const char* folder : kGameModuleFolders) {
        const auto module = (here / folder / file).lexically_normal();
        // RTLD_NOW makes an unresolved symbol fail here, where the next folder can still be tried,
        // rather than at a later call.
        void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error += error.empty() ? "" : "; ";
            error += ::dlerror();
            continue;
        }
        if (void* address = ::dlsym(handle, entry)) return address;
        error = module.string() + " has no " + entry;
        ::dlclose(handle);
        return nullptr;
    }
    return nullptr;
}

}  // namespace purrlens
