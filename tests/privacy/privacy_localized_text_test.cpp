/*
 * Shows the same scene of labels under several device languages and compares what they display
 * with literal texts or with the localizator's tables. Each change of language goes through a
 * restart, so that the choice is made anew.
 */
#include "privacy/privacy_localized_text.hpp"

#include <string>

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

class LocalizedTextTest : public PrivacyTest {
protected:
    // Two entries are edge cases: Keep has no key and must leave its text alone, and NoLabel has a
    // key but no label to write to.
    LocalizedTextTest() {
        Scene("texts", R"({"objects": [
          {"name": "Prompt", "text": {}, "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.PolicyText"}}]},
          {"name": "Decline", "text": {}, "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.Decline"}}]},
          {"name": "Keep", "text": {"text": "as the scene says"}, "behaviours": [{"type": "PrivacyLocalizedText"}]},
          {"name": "NoLabel", "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.Apply"}}]}]})");
    }
    void On(const std::string& language) {
        // The platform survives Restart, so the language set here is the one the new engine finds.
        platform.SetLanguage(language, "");
        Restart();
        Load("texts");
    }
};

TEST_F(LocalizedTextTest, LabelsShowTheDeviceLanguagesTextWithoutMarkup) {
    On("English");
    EXPECT_EQ(Text("Prompt"), "I have read and accept the privacy policy");
    EXPECT_EQ(Text("Decline"), "Decline");
    EXPECT_EQ(Text("Keep"), "as the scene says");
    On("German");
    EXPECT_EQ(Text("Prompt"), "Ich habe die Datenschutzerklärung gelesen und akzeptiere sie");
    On("Portuguese");
    EXPECT_EQ(Text("Decline"), PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Decline",
                                                                           PrivacyLocalizator::Language::Portuguese));
    // Rules out the English fallback, which the comparison above would not notice if the table
    // itself fell back.
    EXPECT_NE(Text("Decline"), "Decline");
}

TEST_F(LocalizedTextTest, AKeyTheSmallerTablesLackFallsBackToEnglish) {
    // Polish has the prompt but not the decline text, so one scene shows both a translated and a
    // fallback label.
    On("Polish");
    EXPECT_EQ(Text("Decline"), "Decline");
    EXPECT_EQ(Text("Prompt"), PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.PolicyText",
                                                                          PrivacyLocalizator::Language::Polish));
}

TEST_F(LocalizedTextTest, SetKeyShowsAnotherTextAndKeepsTheKey) {
    On("Russian");
    auto& label = *Obj("Decline")->GetBehaviour<PrivacyLocalizedText>();
    label.setKey("PrivacyPolicy.Apply");
    // The label changes at once, without a frame, while the key field keeps the scene's value.
    EXPECT_EQ(Text("Decline"), "Принять");
    EXPECT_EQ(label.key, "PrivacyPolicy.Decline");
}

}  // namespace
}  // namespace purrlens::test
