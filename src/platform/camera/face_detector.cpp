#include "platform/camera/face_detector.hpp"

#include <string>

#include "engine/log.hpp"
#include "platform/camera/face_finder.hpp"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace purrlens {
namespace {

static_assert(FaceDetector::kWorkingWidth == kFaceFinderWorkingWidth);

#ifdef __EMSCRIPTEN__
const PurrlensFaceFinderCalls* OpenCalls() { return purrlens_face_finder_calls(kFaceFinderCallsVersion); }
#else
std::filesystem::path ExecutableFolder() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

// The module stays open for the rest of the run: OpenCV keeps threads and state of its own.
const PurrlensFaceFinderCalls* OpenCalls() {
    const std::filesystem::path here = ExecutableFolder();
    std::string tried;
    for (const char* folder : kFaceFinderFolders) {
        const auto module = (here / folder / kFaceFinderModule).lexically_normal();
        void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            tried += tried.empty() ? "" : "; ";
            tried += ::dlerror();
            continue;
        }
        using Entry = const PurrlensFaceFinderCalls* (*)(int);
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kFaceFinderEntry));
        if (const PurrlensFaceFinderCalls* calls = entry ? entry(kFaceFinderCallsVersion) : nullptr) return calls;
        Log::Warning("face finding is off: " + module.string() + " is not this build's face finder");
        ::dlclose(handle);
        return nullptr;
    }
    Log::Warning("face finding is off: cannot open the face finder (" + tried + ")");
    return nullptr;
}
#endif

const PurrlensFaceFinderCalls* Calls() {
    static const PurrlensFaceFinderCalls* const calls = OpenCalls();
    return calls;
}

}  // namespace

void FaceDetector::Close::operator()(PurrlensFaceFinder* finder) const { Calls()->close(finder); }

FaceDetector::FaceDetector(const std::filesystem::path& cascade) {
    const PurrlensFaceFinderCalls* calls = Calls();
    if (!calls) return;
    _finder.reset(calls->open(cascade.c_str()));
    if (!_finder) Log::Warning("face finding is off: cannot read the cascade " + cascade.string());
}

FaceDetector::~FaceDetector() = default;

bool FaceDetector::Loaded() const { return _finder != nullptr; }

std::optional<FrameBox> FaceDetector::Detect(const std::uint8_t* grey, int width, int height, int pitch, int step) {
    if (!Loaded() || !grey || width <= 0 || height <= 0 || step < 1 || pitch < width * step) return std::nullopt;
    float box[4];
    switch (Calls()->detect(_finder.get(), grey, width, height, pitch, step, box)) {
        case 1: return FrameBox{box[0], box[1], box[2], box[3]};
        case 0: return std::nullopt;
        default:
            Log::Warning(std::string("face finding failed on a picture: ") + Calls()->error(_finder.get()));
            return std::nullopt;
    }
}

}  // namespace purrlens
