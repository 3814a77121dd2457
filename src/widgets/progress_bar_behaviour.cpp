/*
 * Moves a fill rectangle and its percentage label towards a target width held in m_Value. The
 * percentage setters change only that target; Update steps _transitoryValue towards it each frame
 * and SetFillerSize draws the result. The full width comes from the rectangle itself, so Measure
 * has to read it before SetFillerSize first overwrites it.
 */
#include "widgets/progress_bar_behaviour.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens::ProgressBar {

void ProgressBarBehaviour::Configure(const SceneFields& fields) {
    m_FillRect = fields.Object("m_FillRect");
    m_AttachedText = fields.Object("m_AttachedText");
    ProgressSpeed = fields.Int("ProgressSpeed", 0);
    TriggerOnComplete = fields.Bool("TriggerOnComplete", false);
}

double ProgressBarBehaviour::RoundHalfToEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5) return down + 1;
    if (fraction < 0.5) return down;
    // An exact half goes to the even side: 12.5 gives 12 and 13.5 gives 14.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

void ProgressBarBehaviour::Measure() {
    // A number in m_XOffset means the measuring is done, so later changes to the fill's width do
    // not alter the full width. Without a fill rectangle it stays NaN and the next call tries
    // again.
    if (!std::isnan(m_XOffset)) return;
    if (!m_FillRect) {
        if (!_reportedNoFill)
            Log::Warning("ProgressBarBehaviour on " + gameObject().Path() +
                         ": no fill rectangle; the bar shows nothing");
        _reportedNoFill = true;
        return;
    }
    m_FillerInfo = FillerProperty(0, m_FillRect->rect.size.x);
    // Half the spare width is the inset: a 300 wide bar with a 280 wide fill gets 10.
    m_XOffset = (gameObject().rect.size.x - m_FillRect->rect.size.x) * 0.5f;
}

const FillerProperty& ProgressBarBehaviour::FillerInfo() {
    Measure();
    return m_FillerInfo;
}

float ProgressBarBehaviour::XOffset() {
    Measure();
    return std::isnan(m_XOffset) ? 0.0f : m_XOffset;
}

int ProgressBarBehaviour::Percentage(float width) {
    const float maxWidth = FillerInfo().MaxWidth;
    if (maxWidth <= 0) return 0;
    return static_cast<int>(RoundHalfToEven(static_cast<double>(width) / maxWidth * 100.0));
}

int ProgressBarBehaviour::Value() {
    return Percentage(m_Value.m_Value);
}

bool ProgressBarBehaviour::isDone() {
    return m_Value.m_Value == FillerInfo().MaxWidth;
}

void ProgressBarBehaviour::OnEnable() {
    SetFillerSize(0);
    // The shown width restarts with the fill, so a bar enabled again glides up from empty.
    _transitoryValue = 0;
    m_Value = ProgressValue(0, FillerInfo().MaxWidth);
}

void ProgressBarBehaviour::SetFillerSizeAsPercentage(float Percent) {
    // std::clamp would let NaN through, so it is turned into 0 first.
    const float percent = std::clamp(std::isnan(Percent) ? 0.0f : Percent, 0.0f, 100.0f);
    const float maxWidth = FillerInfo().MaxWidth;
    m_Value = ProgressValue(percent * maxWidth / 100.0f, maxWidth);
}

void ProgressBarBehaviour::IncrementValue(float inc) {
    // Counts from the target's rounded percentage, not from the width shown: at 33.4, adding 10
    // gives 43.
    SetFillerSizeAsPercentage(static_cast<float>(Value()) + inc);
}

void ProgressBarBehaviour::DecrementValue(float dec) {
    SetFillerSizeAsPercentage(static_cast<float>(Value()) - dec);
}

void ProgressBarBehaviour::SetFillerSize(float Width) {
    Measure();
    if (m_AttachedText && m_AttachedText->text)
        m_AttachedText->text->text = std::to_string(Percentage(Width)) + " %";
    if (!m_FillRect) return;
    const GameObject* parent = m_FillRect->parent();
    const float parentWidth = parent ? parent->rect.size.x : Engine::kCanvasWidth;
    // Left edge at the inset from the parent's left edge; positions are centres.
    m_FillRect->rect.size.x = Width;
    // With a 300 wide parent, an inset of 10 and a Width of 100, the centre lies at -150 + 10 + 50
    // = -90.
    m_FillRect->rect.position.x = -parentWidth * 0.5f + XOffset() + Width * 0.5f;
}

void ProgressBarBehaviour::Update() {
    const float target = m_Value.m_Value;
    // Once the target is reached, later frames stop here, which keeps OnComplete to once per
    // arrival.
    if (_transitoryValue == target) return;
    const float step = static_cast<float>(ProgressSpeed) * time().deltaTime;
    // min and max stop the last step exactly on the target, so the equality tests hold.
    if (_transitoryValue < target)
        _transitoryValue = std::min(_transitoryValue + step, target);
    else
        _transitoryValue = std::max(_transitoryValue - step, target);
    _transitoryValue = std::clamp(_transitoryValue, 0.0f, std::max(0.0f, FillerInfo().MaxWidth));
    SetFillerSize(_transitoryValue);
    if (TriggerOnComplete && _transitoryValue == target && target == FillerInfo().MaxWidth) OnComplete();
}

}  // namespace purrlens::ProgressBar
