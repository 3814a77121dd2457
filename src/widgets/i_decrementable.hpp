/*
 * Lets callers lower a widget's value without knowing its type.
 */
#pragma once

namespace purrlens::ProgressBar {

class IDecrementable {
public:
    virtual ~IDecrementable() = default;
    virtual void DecrementValue(float dec) = 0;
};

}  // namespace purrlens::ProgressBar
