/*
 * Checks which members of a JSON object Parse keeps as text, and that a body of another shape
 * gives no values but a non-empty error.
 */
#include "services/remote/sdk/remote_config_document.hpp"

#include <gtest/gtest.h>

namespace purrlens::test {
namespace {

TEST(RemoteConfigDocument, TakesTextNumbersAndFlagsAndSkipsWhatHasNoTextForm) {
    const auto r = RemoteConfigDocument::Parse(
        R"({"a": "x", "n": 3, "f": 0.5, "b": false, "null": null, "list": [1], "obj": {"k": 1}, "": "e"})");
    ASSERT_TRUE(r.values);
    EXPECT_EQ(*r.values,
              (RemoteConfigDocument::Values{{"a", "x"}, {"n", "3"}, {"f", "0.5"}, {"b", "false"}}));
    // The object has eight members: four are kept above and four counted here, so none vanishes
    // without a trace.
    EXPECT_EQ(r.skipped, 4u);
}

TEST(RemoteConfigDocument, RefusesWhatIsNotAnObject) {
    for (const auto* body : {"", " \n\t", "null", "[]", "3", "\"a\"", "{\"a\":", "{} trailing"}) {
        const auto r = RemoteConfigDocument::Parse(body);
        EXPECT_FALSE(r.values) << body;
        EXPECT_FALSE(r.error.empty()) << body;
    }
    // An object without members is still valid: values is present but empty.
    const auto empty = RemoteConfigDocument::Parse("{}");
    ASSERT_TRUE(empty.values);
    EXPECT_TRUE(empty.values->empty());
}

}  // namespace
}  // namespace purrlens::test
