/*
 * Checks that the registered behaviours and the real window templates fit together: a list of type
 * names must be known to a fresh registry, and both windows must open over an empty scene with
 * nothing above info level in the log and fill the canvas.
 */
#include "privacy/privacy_behaviours.hpp"

#include <string>

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

using BehavioursTest = PrivacyTest;

TEST_F(BehavioursTest, EveryTypeIsRegistered) {
    BehaviourRegistry registry;
    RegisterPrivacyBehaviours(registry);
    // Scenes name behaviours by these exact strings, odd spellings included, so renaming one
    // breaks the files that use it.
    for (const char* type : {"PrivacyPolicyApplyWindow", "PersonolizedAdsCheck", "PrivacyPolicyLookWindow",
                             "TextComponentResize", "PrivacyControl", "PolicyScroll", "PrivacyConsentGate",
                             "PrivacyWindowOpener"})
        EXPECT_TRUE(registry.Has(type)) << type;
}

// Every behaviour, reference and field of the two templates resolves: the loader warns about
// nothing, and the windows log no missing part.
TEST_F(BehavioursTest, BothTemplatesLoadCleanlyAndFitTheCanvas) {
    Scene("blank", R"({"objects": []})");
    Load("blank");
    for (const char* name : {"PrivacyApplyWindow", "PrivacyLookWindow"}) {
        // Cleared for each window, so that lines from the scene load or the previous window do not
        // count against this one.
        Log::ClearRecent();
        GameObject* window = engine->Instantiate(name);
        ASSERT_NE(window, nullptr) << name;
        Frames(2);
        for (const auto& line : Log::Recent())
            EXPECT_TRUE(line.starts_with("info: ") || line.starts_with("debug: ")) << name << ": " << line;
        const WorldRect r = engine->WorldRectOf(*window);
        EXPECT_EQ(r.width, Engine::kCanvasWidth) << name;
        EXPECT_EQ(r.height, Engine::kCanvasHeight) << name;
        engine->Destroy(*window);
        Frame();
    }
}

}  // namespace
}  // namespace purrlens::test
