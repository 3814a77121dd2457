#pragma once

namespace purrlens {

struct TextLabel;

// How tall a label's text is when wrapped to a width, in canvas units. One bound in the container
// is used; otherwise the back end's fonts measure the text, and the estimate serves where the
// back end draws none.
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
