#pragma once

#include <cstdint>

// The face finder's calls as a plain table. On the desktop they live in a module of their own,
// opened when the camera starts, so OpenCV and the hundred libraries behind it load then rather
// than before the first window; a page links them in.
extern "C" {

struct PurrlensFaceFinder;

struct PurrlensFaceFinderCalls {
    int version;
    // Null when the cascade cannot be read.
    PurrlensFaceFinder* (*open)(const char* cascade);
    void (*close)(PurrlensFaceFinder* finder);
    // 1 and the largest face in `box` (x, y, width, height as fractions of the picture), 0 for no
    // face, -1 when finding failed (`error` says why). The picture as for FaceDetector::Detect.
    int (*detect)(PurrlensFaceFinder* finder, const std::uint8_t* grey, int width, int height, int pitch,
                  int step, float box[4]);
    const char* (*error)(const PurrlensFaceFinder* finder);
};

// The table, or null when `version` is not the one this build of the finder has.
const PurrlensFaceFinderCalls* purrlens_face_finder_calls(int version);
}

namespace purrlens {
inline constexpr int kFaceFinderCallsVersion = 1;
// Pictures wider than this are scaled down to it before the search: the cost then hardly depends
// on the camera.
inline constexpr int kFaceFinderWorkingWidth = 320;
inline constexpr const char* kFaceFinderEntry = "purrlens_face_finder_calls";
inline constexpr const char* kFaceFinderModule = "purrlens-face-finder.so";
}  // namespace purrlens
