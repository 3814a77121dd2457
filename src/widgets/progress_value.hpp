#pragma once

namespace purrlens::ProgressBar {

// A progress bar's target: a fill width out of the full width.
struct ProgressValue final {
    ProgressValue() = default;
    ProgressValue(float value, float MaxValue) : m_Value(value), m_MaxValue(MaxValue) {}

    float m_Value = 0;
    float m_MaxValue = 0;
};

}  // namespace purrlens::ProgressBar
