/*
 * Checks how LocalizedText fills the label of its object from the Localizator table of the current
 * language. Scenes come from JSON, and active labels are expected to be filled once Load returns,
 * while an inactive one waits until it is switched on and a frame has run. An empty or absent key
 * leaves the laid-out text alone, but an unknown key blanks it.
 */
#include "localisation/localized_text.hpp"

#include "engine/game_object.hpp"
#include "localisation_scene.hpp"

namespace purrlens {
namespace {

class LocalizedTextTest : public test::LocalisationScene {};

TEST_F(LocalizedTextTest, LabelsTakeTheirTextOnTheFirstFrame) {
    Localizator::ActiveLanguage = Language::RUS;
    Load(
        R"([{"name": "level", "text": {"text": "laid out"}, "behaviours": [{"type": "LocalizedText", "fields": {"key": "lvl"}}]},
             {"name": "plain", "text": {"text": "laid out"}, "behaviours": [{"type": "LocalizedText", "fields": {"key": ""}}]},
             {"name": "unset", "text": {"text": "laid out"}, "behaviours": [{"type": "LocalizedText"}]},
             {"name": "wrong", "text": {"text": "laid out"}, "behaviours": [{"type": "LocalizedText", "fields": {"key": "Lvl"}}]}])");
    EXPECT_EQ(Text("level"), "Уровень");
    EXPECT_EQ(Text("plain"), "laid out");
    EXPECT_EQ(Text("unset"), "laid out");
    EXPECT_EQ(Text("wrong"), "");  // an unknown key shows nothing
    EXPECT_TRUE(Log::LastContaining("\"Lvl\""));
}

TEST_F(LocalizedTextTest, AnInactiveLabelIsFilledWhenItFirstShows) {
    Load(
        R"([{"name": "later", "active": false, "text": {"text": ""}, "behaviours": [{"type": "LocalizedText", "fields": {"key": "take"}}]}])");
    // The inactive object is picked out of the scene roots by name, and the raw pointer stays
    // owned by its root.
    GameObject* later = nullptr;
    for (const auto& root : engine.roots())
        if (root->name() == "later") later = root.get();
    ASSERT_NE(later, nullptr);
    // Still the text from the scene: the behaviour must not fill the label while its object is
    // inactive.
    EXPECT_EQ(later->text->text, "");
    later->SetActive(true);
    // The text is only expected after a frame that follows the activation.
    engine.RunFrame(0.1f);
    EXPECT_EQ(later->text->text, " Take it");
}

TEST_F(LocalizedTextTest, SetKeyShowsAnotherTextAndKeepsTheKey) {
    Load(
        R"([{"name": "label", "text": {"text": ""}, "behaviours": [{"type": "LocalizedText", "fields": {"key": "yes"}}]}])");
    auto* localized = engine.Find("label")->GetBehaviour<LocalizedText>();
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(Text("label"), "Yes");
    localized->setKey("close");
    // setKey acts at once, without a frame in between, and the key field below still holds the
    // value from the scene.
    EXPECT_EQ(Text("label"), "No");
    EXPECT_EQ(localized->key, "yes");
}

TEST_F(LocalizedTextTest, AnObjectWithoutALabelIsLeftAlone) {
    Load(R"([{"name": "bare", "behaviours": [{"type": "LocalizedText", "fields": {"key": "yes"}}]}])");
    EXPECT_FALSE(engine.Find("bare")->text);
    // A missing label is logged with the object's name, and no label is created for it.
    EXPECT_TRUE(Log::LastContaining("bare: LocalizedText needs a text label"));
}

}  // namespace
}  // namespace purrlens
