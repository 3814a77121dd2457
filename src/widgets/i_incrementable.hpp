/*
 * Lets callers raise a widget's value without knowing its type.
 */
#pragma once

namespace purrlens::ProgressBar {

class IIncrementable {
public:
    virtual ~IIncrementable() = default;
    virtual void IncrementValue(float inc) = 0;
};

}  // namespace purrlens::ProgressBar
