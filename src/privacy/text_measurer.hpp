#pragma once

namespace purrlens {

struct TextLabel;

// How tall a label's text is when wrapped to a width, in canvas units. A back end that can
// measure its fonts binds one in the container; otherwise the estimate serves.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float PreferredHeight(const TextLabel& label, float width) const = 0;

protected:
    TextMeasurer() = default;
    TextMeasurer(const TextMeasurer&) = default;
    TextMeasurer& operator=(const TextMeasurer&) = default;
};

}  // namespace purrlens
