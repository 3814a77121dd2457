/*
 * Turns a document body into a flat map of text values, or into an error text with the values left
 * unset when the body is blank, not JSON or not an object.
 */
#include "services/remote/sdk/remote_config_document.hpp"

#include <cctype>
#include <nlohmann/json.hpp>

namespace purrlens {

RemoteConfigDocument::Result RemoteConfigDocument::Parse(std::string_view body) {
    Result result;
    bool blank = true;
    for (char c : body)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (blank) {
        result.error = "the document is empty";
        return result;
    }
    // Exceptions are off, so bad text comes back as a discarded value.
    const auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded()) {
        result.error = "the document is not JSON";
        return result;
    }
    if (!j.is_object()) {
        result.error = "the document is not a JSON object";
        return result;
    }
    Values values;
    for (const auto& [key, value] : j.items()) {
        if (key.empty()) {
            ++result.skipped;
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (value.is_boolean() || value.is_number()) {
            // The JSON text is kept without quotes: true becomes "true" and 1.50 becomes "1.5".
            values.emplace(key, value.dump());
        } else {
            ++result.skipped;
        }
    }
    // Set even when no entry was usable, so {} counts as a good document with no values.
    result.values = std::move(values);
    return result;
}

}  // namespace purrlens
