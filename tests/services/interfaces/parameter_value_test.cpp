/*
 * Checks that a parameter value remembers which kind it was built from, that the kind takes part
 * in equality, and that its text form is fixed.
 */
#include "services/interfaces/parameter_value.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using OrvaneAnalytics::ParameterValue;
using Kind = ParameterValue::Kind;

TEST(ParameterValue, KeepsItsKindAndRendersCultureIndependentText) {
    struct Case {
        ParameterValue value;
        Kind kind;
        std::string text;
    };
    // 5000000000 does not fit in 32 bits, so it needs Int64. The float 2500 / 1000000 must print
    // as 0.0025, without the extra digits that widening it to double would show. A bool is filed
    // under Other as "True".
    const Case cases[] = {
        {ParameterValue(), Kind::Absent, ""},
        {ParameterValue("end"), Kind::Text, "end"},
        {ParameterValue(std::string("")), Kind::Text, ""},
        {ParameterValue(std::int32_t{-42}), Kind::Int32, "-42"},
        {ParameterValue(std::int64_t{5'000'000'000}), Kind::Int64, "5000000000"},
        {ParameterValue(2500.0f / 1000000.0f), Kind::Float, "0.0025"},
        {ParameterValue(0.1), Kind::Double, "0.1"},
        {ParameterValue(true), Kind::Other, "True"},
        {ParameterValue::Other("test2"), Kind::Other, "test2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.GetKind(), c.kind) << c.text;
        EXPECT_EQ(c.value.ToText(), c.text);
    }
}

TEST(ParameterValue, TextAndOtherAreDistinctValues) {
    EXPECT_NE(ParameterValue("True"), ParameterValue(true));
    EXPECT_EQ(ParameterValue(true).AsText(), "True");
    EXPECT_EQ(ParameterValue(7), ParameterValue(std::int32_t{7}));
    // The same number in two widths is unequal, so callers must build both sides with the same
    // integer type.
    EXPECT_NE(ParameterValue(std::int32_t{7}), ParameterValue(std::int64_t{7}));
}

}  // namespace
