#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace OrvaneAnalytics {

// One value of an analytics parameter map. Text, 32/64-bit integers and single/double floats keep
// their kind so each back end can convert them its own way; any other value (an enumeration
// member, a flag) travels as its text form. A default-constructed value is absent, which Send
// rejects.
class ParameterValue final {
public:
    enum class Kind { Absent, Text, Int32, Int64, Float, Double, Other };

    ParameterValue() = default;
    ParameterValue(std::string value) : _value(std::move(value)) {}
    ParameterValue(std::string_view value) : _value(std::string(value)) {}
    ParameterValue(const char* value) : _value(std::string(value)) {}
    ParameterValue(std::int32_t value) : _value(value) {}
    ParameterValue(std::int64_t value) : _value(value) {}
    ParameterValue(float value) : _value(value) {}
    ParameterValue(double value) : _value(value) {}
    // A flag renders as "True" / "False".
    ParameterValue(bool value) : _value(OtherText{value ? "True" : "False"}) {}

    static ParameterValue Absent() { return {}; }
    // Any other value, given as the text the back ends should report.
    static ParameterValue Other(std::string text) {
        ParameterValue v;
        v._value = OtherText{std::move(text)};
        return v;
    }

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsAbsent() const { return GetKind() == Kind::Absent; }

    // Typed access; only valid for the matching kind (Text and Other both give AsText).
    const std::string& AsText() const;
    std::int32_t AsInt32() const { return std::get<std::int32_t>(_value); }
    std::int64_t AsInt64() const { return std::get<std::int64_t>(_value); }
    float AsFloat() const { return std::get<float>(_value); }
    double AsDouble() const { return std::get<double>(_value); }

    // Culture-independent text form: integers in decimal, floating-point numbers in the shortest
    // form that reads back to the same value ("0.0025"), text as it is; an absent value gives "".
    std::string ToText() const;

    bool operator==(const ParameterValue& other) const = default;

private:
    struct OtherText {
        std::string text;
        bool operator==(const OtherText&) const = default;
    };
    std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double, OtherText> _value;
};

}  // namespace OrvaneAnalytics
