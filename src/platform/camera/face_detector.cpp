/*
 * Puts a C++ class over the face finder's table of plain calls: the constructor opens a finder for
 * one cascade, Detect passes pictures to it, and the smart pointer gives it back through the same
 * table. One table is fetched on first use and shared by the detectors. A missing table or an
 * unreadable cascade leaves the finder null, and Detect then reports no face.
 */
#include "platform/camera/face_detector.hpp"

#include <string>

#include "engine/log.hpp"
#include "platform/camera/face_finder.hpp"

#ifndef __EMSCRIPTEN__
#include "io/game_module.hpp"
#endif

namespace purrlens {
namespace {

static_assert(FaceDetector::kWorkingWidth == kFaceFinderWorkingWidth);

#ifdef __EMSCRIPTEN__
const PurrlensFaceFinderCalls* OpenCalls() {
    return purrlens_face_finder_calls(kFaceFinderCallsVersion);
}
#else
const PurrlensFaceFinderCalls* OpenCalls() {
    std::string error;
    const auto* calls = OpenGameModuleCalls<PurrlensFaceFinderCalls>(kFaceFinderModule, kFaceFinderEntry,
                                                                     kFaceFinderCallsVersion, error);
    if (!calls) Log::Warning("face finding is off: cannot open the face finder (" + error + ")");
    return calls;
}
#endif

const PurrlensFaceFinderCalls* Calls() {
    // A null result is kept too, so a failed opening is not tried again by the next detector.
    static const PurrlensFaceFinderCalls* const calls = OpenCalls();
    return calls;
}

}  // namespace

void FaceDetector::Close::operator()(PurrlensFaceFinder* finder) const {
    // The table needs no null check: unique_ptr calls this only for a non-null finder, which came
    // from that table.
    Calls()->close(finder);
}

FaceDetector::FaceDetector(const std::filesystem::path& cascade) {
    const PurrlensFaceFinderCalls* calls = Calls();
    if (!calls) return;
    _finder.reset(calls->open(cascade.c_str()));
    if (!_finder) Log::Warning("face finding is off: cannot read the cascade " + cascade.string());
}

FaceDetector::~FaceDetector() = default;

bool FaceDetector::Loaded() const {
    return _finder != nullptr;
}

std::optional<FrameBox> FaceDetector::Detect(const std::uint8_t* grey, int width, int height, int pitch,
                                             int step) {
    // A row spans `width * step` bytes: 640 pixels at step 2 need a pitch of at least 1280.
    if (!Loaded() || !grey || width <= 0 || height <= 0 || step < 1 || pitch < width * step)
        return std::nullopt;
    float box[4];
    switch (Calls()->detect(_finder.get(), grey, width, height, pitch, step, box)) {
        case 1:
            return FrameBox{box[0], box[1], box[2], box[3]};
        case 0:
            return std::nullopt;
        default:
            Log::Warning(std::string("face finding failed on a picture: ") + Calls()->error(_finder.get()));
            return std::nullopt;
    }
}

}  // namespace purrlens
