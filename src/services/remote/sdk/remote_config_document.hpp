#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace purrlens {

// The remote document: one JSON object whose entries are the remote values. Text stays as it is;
// numbers and true/false become their JSON text; null, lists and nested objects are skipped.
class RemoteConfigDocument final {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    struct Result {
        std::optional<Values> values;  // nothing when the document cannot be used
        std::string error;             // why not, for the log
        std::size_t skipped = 0;       // entries of a kind that has no text form
    };

    static Result Parse(std::string_view body);
};

}  // namespace purrlens
