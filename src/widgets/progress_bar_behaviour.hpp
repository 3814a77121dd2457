#pragma once

#include <limits>

#include "engine/behaviour.hpp"
#include "engine/multicast.hpp"
#include "widgets/filler_property.hpp"
#include "widgets/i_decrementable.hpp"
#include "widgets/i_incrementable.hpp"
#include "widgets/progress_value.hpp"

namespace purrlens {
class GameObject;
}

namespace purrlens::ProgressBar {

using OnCompleteEvent = Multicast<>;

// A horizontal bar: the fill rectangle grows from the left edge of its parent towards its full
// width, gliding to the target at ProgressSpeed width units a second; an optional label shows the
// percentage. Reaching full can fire OnCompleteMethods once per arrival.
class ProgressBarBehaviour final : public Behaviour, public IIncrementable, public IDecrementable {
public:
    // Scene-set.
    GameObject* m_FillRect = nullptr;      // its width when first used is the full width
    GameObject* m_AttachedText = nullptr;  // optional
    int ProgressSpeed = 0;
    bool TriggerOnComplete = false;
    OnCompleteEvent OnCompleteMethods;

    void Configure(const SceneFields& fields) override;
    void OnEnable() override;
    void Update() override;

    // The target as a whole percentage, halves to the even neighbour.
    int Value();
    void SetValue(float percent) { SetFillerSizeAsPercentage(percent); }
    void SetFillerSizeAsPercentage(float Percent);
    void IncrementValue(float inc) override;
    void DecrementValue(float dec) override;
    // Shows a fill of `Width` at once; the target stays.
    void SetFillerSize(float Width);
    void OnComplete() { OnCompleteMethods.Raise(); }

    float TransitoryValue() const { return _transitoryValue; }
    float Target() const { return m_Value.m_Value; }
    bool isDone();
    bool isPaused() const { return _transitoryValue == m_Value.m_Value; }
    const FillerProperty& FillerInfo();
    float XOffset();

    static double RoundHalfToEven(double value);

private:
    // Measures the full width and the inset before anything changes the fill's width.
    void Measure();
    int Percentage(float width);

    FillerProperty m_FillerInfo;
    ProgressValue m_Value;
    float _transitoryValue = 0;
    float m_XOffset = std::numeric_limits<float>::quiet_NaN();  // NaN until measured
    bool _reportedNoFill = false;
};

}  // namespace purrlens::ProgressBar
