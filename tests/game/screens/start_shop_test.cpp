/*
 * Checks the advert labels of the shop screen against the counters in the game state, in English
 * and Russian, and in the copy of the shop drawn behind the advert offer window. A table of
 * counter states drives the parameterised test, and two plain tests reuse its fixture. Each test
 * hands Open a function that edits the state for the scene, then reads labels by object name with
 * Text.
 */
#include "game/screens/start_shop.hpp"

#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

// The adv values count adverts still to watch, in the order of names[] in the test, while the
// label shows those already watched: 1 left of 3 reads "2/3 ads". At 0 or below the label offers
// the reward. Where shop2 and shop3 disagree with adv, adv decides.
struct LabelCase {
    const char* name;
    int adv[5];
    int shop2, shop3;
    const char* labels[5];
};
void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

class ShopLabels : public MetaScreenTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ShopLabels, ShowTheAdvertsStillToWatchOrTake) {
    const LabelCase& c = GetParam();
    Open("shop", [&](Initializer& s) {
        s.CountAdv1 = c.adv[0];
        s.CountAdv2 = c.adv[1];
        s.CountAdv3 = c.adv[2];
        s.CountAdv4 = c.adv[3];
        s.CountAdv5 = c.adv[4];
        s.CountShop2 = c.shop2;
        s.CountShop3 = c.shop3;
    });
    const char* names[] = {"Text_1lvlMoney", "Text_2lvlMoney", "Text_3lvlMoney", "Text_1lvlCrystal",
                           "Text_1lvlEnergy"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Text(names[i]), c.labels[i]) << names[i];
}

INSTANTIATE_TEST_SUITE_P(
    States, ShopLabels,
    ::testing::Values(
        LabelCase{"FreshInstall", {1, 2, 3, 1, 1}, 0, 0, {"1 ad", "0/2 ads", "0/3 ads", "1 ad", "1 ad"}},
        LabelCase{"PartWay", {1, 1, 1, 1, 1}, 1, 2, {"1 ad", "1/2 ads", "2/3 ads", "1 ad", "1 ad"}},
        // Stored by an older build: the progress kept its count after the payment reset the adverts.
        LabelCase{"StaleProgressAfterAPayment",
                  {1, 2, 3, 1, 1},
                  2,
                  3,
                  {"1 ad", "0/2 ads", "0/3 ads", "1 ad", "1 ad"}},
        LabelCase{
            "AllReady", {0, 0, 0, 0, 1}, 2, 3, {" Take it", " Take it", " Take it", " Take it", "1 ad"}},
        LabelCase{"BelowZeroIsReady",
                  {-2, -1, 0, -5, 1},
                  3,
                  4,
                  {" Take it", " Take it", " Take it", " Take it", "1 ad"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture has no parameter, so GetParam must not be called
// here.
TEST_F(ShopLabels, TheAdvertOfferWindowShowsTheShopBehindItWithItsLabels) {
    const auto prepare = [](Initializer& s) {
        s.CountAdv1 = 0;
        s.CountAdv2 = 2;
        s.CountAdv3 = 1;
    };
    Open("shop", prepare);
    std::vector<std::string> shop;
    for (const char* name :
         {"Text_1lvlMoney", "Text_2lvlMoney", "Text_3lvlMoney", "Text_1lvlCrystal", "Text_1lvlEnergy"})
        shop.push_back(Text(name));
    Open("ads_window", prepare);
    std::vector<std::string> behind;
    for (const char* name : {"shop_Text_1lvlMoney", "shop_Text_2lvlMoney", "shop_Text_3lvlMoney",
                             "shop_Text_1lvlCrystal", "shop_Text_1lvlEnergy"})
        behind.push_back(Text(name));
    // Both lists were filled in the same order, so equality pairs each label with its twin. The
    // fixed texts below rule out two lists that agree but are wrong.
    EXPECT_EQ(behind, shop);
    EXPECT_EQ(behind[0], " Take it");
    EXPECT_EQ(behind[2], "2/3 ads");
}

TEST_F(ShopLabels, TheRussianLabelsTakeTheRussianWords) {
    Localizator::ActiveLanguage = Language::RUS;
    Open("shop", [](Initializer& s) { s.CountAdv1 = 0; });
    EXPECT_EQ(Text("Text_1lvlMoney"), Localizator::GetTextValue("take"));
    EXPECT_EQ(Text("Text_2lvlMoney"), "0/2 рекламы");
    EXPECT_EQ(Text("Text_1lvlCrystal"), "1 реклама");
    // The language is static and outlasts the test. A failed EXPECT does not return early, so this
    // reset is still reached.
    Localizator::ActiveLanguage = Language::ENG;
}

}  // namespace
}  // namespace purrlens::test
