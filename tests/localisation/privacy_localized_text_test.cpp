/*
 * Loads small scenes from JSON and checks what the text behaviour puts on its label. The device
 * language is set before Load, because the lookup has already happened and settled the language by
 * the time Load returns. An empty key leaves the label alone, while a key the table lacks blanks
 * it.
 */
#include "localisation/privacy_localized_text.hpp"

#include "engine/game_object.hpp"
#include "localisation_scene.hpp"

namespace purrlens {
namespace {

class PrivacyLocalizedTextTest : public test::LocalisationScene {};

TEST_F(PrivacyLocalizedTextTest, LabelsShowTheDevicesTexts) {
    platform.SetLanguage("Portuguese", "pt-BR");
    Load(
        R"([{"name": "decline", "text": {"text": "laid out"}, "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.Decline"}}]},
             {"name": "plain", "text": {"text": "laid out"}, "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": ""}}]}])");
    EXPECT_EQ(Text("decline"), "Recusar");
    // With an empty key there is nothing to look up, so the text from the layout stays.
    EXPECT_EQ(Text("plain"), "laid out");
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, PrivacyLocalizator::Language::Portuguese);
}

TEST_F(PrivacyLocalizedTextTest, ASmallTableShowsNothingForAMissingKey) {
    platform.SetLanguage("Polish", "pl-PL");
    Load(
        R"([{"name": "decline", "text": {"text": "laid out"}, "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.Decline"}}]},
             {"name": "apply", "text": {"text": ""}, "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.Apply"}}]}])");
    // The empty result of the lookup replaces the laid-out text; there is no fallback to it or to
    // English.
    EXPECT_EQ(Text("decline"), "");
    EXPECT_EQ(Text("apply"), "Akceptuję");
}

TEST_F(PrivacyLocalizedTextTest, SetKeyShowsAnotherTextAndKeepsTheKey) {
    platform.SetLanguage("Ukrainian", "uk-UA");
    Load(
        R"([{"name": "label", "text": {"text": ""}, "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.Loading"}}]}])");
    auto* localized = engine.Find("label")->GetBehaviour<PrivacyLocalizedText>();
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(Text("label"), "Идёт загрузка...");
    localized->setKey("PrivacyPolicy.Apply");
    EXPECT_EQ(Text("label"), "Принять");
    // setKey changes what is shown at once, but the key field keeps the value loaded from the
    // scene.
    EXPECT_EQ(localized->key, "PrivacyPolicy.Loading");
}

TEST_F(PrivacyLocalizedTextTest, WithoutALabelTheLookupStillSettlesTheLanguage) {
    platform.SetLanguage("Turkish", "tr-TR");
    Load(
        R"([{"name": "bare", "behaviours": [{"type": "PrivacyLocalizedText", "fields": {"key": "PrivacyPolicy.Apply"}}]}])");
    // The object has no text part, so the behaviour must cope without one. The lookup still runs,
    // and the Turkish device settles on Thai.
    EXPECT_FALSE(engine.Find("bare")->text);
    EXPECT_TRUE(PrivacyLocalizator::LanguageDefined);
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, PrivacyLocalizator::Language::Thai);
}

}  // namespace
}  // namespace purrlens
