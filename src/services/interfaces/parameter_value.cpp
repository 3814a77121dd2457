#include "services/interfaces/parameter_value.hpp"

#include "io/float_text.hpp"

namespace OrvaneAnalytics {

const std::string& ParameterValue::AsText() const {
    if (const auto* other = std::get_if<OtherText>(&_value)) return other->text;
    return std::get<std::string>(_value);
}

std::string ParameterValue::ToText() const {
    switch (GetKind()) {
        case Kind::Absent:
            return {};
        case Kind::Text:
        case Kind::Other:
            return AsText();
        case Kind::Int32:
            return std::to_string(AsInt32());
        case Kind::Int64:
            return std::to_string(AsInt64());
        case Kind::Float:
            return purrlens::ShortestText(AsFloat());
        case Kind::Double:
            return purrlens::ShortestText(AsDouble());
    }
    return {};
}

}  // namespace OrvaneAnalytics
