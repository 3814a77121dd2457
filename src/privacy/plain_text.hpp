#pragma once

#include <string>
#include <string_view>

namespace purrlens {

// Text as our labels draw it: plain UTF-8 with line breaks and nothing that could change how the
// rest of it is drawn.
class PlainText final {
public:
    PlainText() = delete;

    // Outside text: invalid UTF-8 becomes U+FFFD, CR LF and lone CR become LF, a tab a space, and
    // every other control character (NUL included, which would end the drawn text) is dropped.
    static std::string FromOutside(std::string_view text);
    // A table text written for a rich-text label: its bold and italic tags are dropped, since our
    // labels would show them as they are.
    static std::string FromTable(std::string_view text);
};

}  // namespace purrlens
