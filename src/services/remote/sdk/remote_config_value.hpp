#pragma once

#include <cstdint>
#include <string>

namespace purrlens {

// One value as the remote-config client answers it: the text and where it came from, with typed
// readings that fall back to a given default when the text is not of that type.
class RemoteConfigValue final {
public:
    enum class Source { Static, Default, Remote };

    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, Source source) : _text(std::move(text)), _source(source) {}

    const std::string& AsString() const { return _text; }
    // Whole decimal number, blanks around it allowed.
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    // "true"/"false", "1"/"0", "yes"/"no", "on"/"off", any letter case.
    bool AsBool(bool fallback = false) const;
    Source GetSource() const { return _source; }

private:
    std::string _text;
    Source _source = Source::Static;
};

}  // namespace purrlens
