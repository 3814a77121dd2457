#pragma once

#include "privacy/text_measurer.hpp"

namespace purrlens {

// A font-free estimate that errs on the tall side (wide glyphs, generous line height), so text
// laid out by it is never cut short: word wrap by average glyph widths, CJK glyphs a full em.
class EstimatedTextMeasurer final : public TextMeasurer {
public:
    static constexpr float kLineHeight = 1.2f;  // of the font size
    static constexpr float kGlyphWidth = 0.6f;  // of the font size, most scripts
    static constexpr float kWideGlyph = 1.0f;   // CJK, Hangul, full-width forms
    static constexpr float kSpaceWidth = 0.3f;

    float PreferredHeight(const TextLabel& label, float width) const override;
};

}  // namespace purrlens
