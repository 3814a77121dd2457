#pragma once

namespace purrlens::ProgressBar {

// The widths a progress bar's fill may take.
struct FillerProperty final {
    FillerProperty() = default;
    FillerProperty(float Min, float Max) : MaxWidth(Max), MinWidth(Min) {}

    float MaxWidth = 0;
    float MinWidth = 0;
};

}  // namespace purrlens::ProgressBar
